#pragma once
// The whole match scene at the title, with helpers for the social buttons,
// the information popup and the trace fields they leave.
#include "support/GameWorld.h"
#include "support/TempFolder.h"

#include "platform/ui/Image.h"
#include "social/InformationPopup.h"
#include "social/SNSButtons.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace bopple::test {

// The value of a string field of one trace line ("key":"value"), with the
// escapes the trace writes undone; "<none>" if the line has no such field.
inline std::string TraceField(const std::string& line, const std::string& key) {
    const std::string open = "\"" + key + "\":\"";
    std::size_t at = line.find(open);
    if (at == std::string::npos)
        return "<none>";
    std::string value;
    for (at += open.size(); at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            ++at;
            value += line[at] == 'n' ? '\n' : line[at];
        } else {
            value += line[at];
        }
    }
    return value;
}

// The information popup's addresses and names as a build that gives them all
// has them, for as long as this lives; the scene is to be built after it.
struct GivenLinks {
    GivenLinks() {
        InformationPopup::vantrelURL = "https://example.com/vantrel";
        InformationPopup::privacyPolicyURL = "https://example.com/vantrel/privacy";
        for (int n = 1; n <= 5; ++n) {
            Url(n) = "https://example.com/vantrel/games/" + std::to_string(n);
            InformationPopup::appLinkNames[n - 1] = "GAME " + std::to_string(n);
        }
    }
    ~GivenLinks() {
        InformationPopup::vantrelURL = saved[0];
        InformationPopup::privacyPolicyURL = saved[1];
        for (int n = 1; n <= 6; ++n) {
            Url(n) = saved[static_cast<std::size_t>(1 + n)];
            InformationPopup::appLinkNames[n - 1] = savedNames[static_cast<std::size_t>(n - 1)];
        }
    }
    GivenLinks(const GivenLinks&) = delete;
    GivenLinks& operator=(const GivenLinks&) = delete;

    static std::string& Url(int n) {
        return const_cast<std::string&>(InformationPopup::AppLinkURL(n));
    }
    const std::array<std::string, 8> saved{
        InformationPopup::vantrelURL,  InformationPopup::privacyPolicyURL,
        InformationPopup::appLinkURL1, InformationPopup::appLinkURL2,
        InformationPopup::appLinkURL3, InformationPopup::appLinkURL4,
        InformationPopup::appLinkURL5, InformationPopup::appLinkURL6};
    const std::array<std::string, 6> savedNames{
        InformationPopup::appLinkNames[0], InformationPopup::appLinkNames[1],
        InformationPopup::appLinkNames[2], InformationPopup::appLinkNames[3],
        InformationPopup::appLinkNames[4], InformationPopup::appLinkNames[5]};
};

struct SocialWorld : GameWorld {
    explicit SocialWorld(const char* language = "en", AdsMode ads = AdsMode::Off)
        : GameWorld(1, language, ads) {
        RunUntilState(State::Title);
        RunSteps(5);
    }

    GameObject& Sns() { return *manager->SnsButtons.Get(); }
    SNSButtons& Buttons() { return *Sns().GetComponent<SNSButtons>(); }
    GameObject& Popup() { return *scene.FindPath("Canvas/InformationPopup"); }
    GameObject& PopupChild(const std::string& path) { return *Popup().FindChildByText(path); }

    // A press and release on the object, delivered with the frame's input as
    // a finger's would be; whether it was reached (a button: clicked).
    bool Tap(GameObject& target) {
        bool reached = false;
        beforeFrame = [&] {
            reached = ui.Click(target);
        };
        loop.RunHeadlessFrame(1);
        beforeFrame = nullptr;
        return reached;
    }
    bool TapSns(const char* child) { return Tap(*Sns().FindChildByText(child)); }
    bool TapPopup(const std::string& path) { return Tap(PopupChild(path)); }

    // A finger pressed at `from`, moved to `to` in a few frames and let go.
    void Drag(glm::vec2 from, glm::vec2 to) {
        constexpr int kMoves = 4;
        beforeFrame = [&] {
            ui.PointerDown(0, from);
        };
        loop.RunHeadlessFrame(1);
        for (int i = 1; i <= kMoves; ++i) {
            const glm::vec2 at = from + (to - from) * (static_cast<float>(i) / kMoves);
            beforeFrame = [&, at] {
                ui.PointerMove(0, at);
            };
            loop.RunHeadlessFrame(1);
        }
        beforeFrame = [&] {
            ui.PointerUp(0, to);
        };
        loop.RunHeadlessFrame(1);
        beforeFrame = nullptr;
    }

    // Opens the information popup and lets it swing in.
    void OpenPopup() {
        ASSERT_TRUE(TapSns("Button_info"));
        RunSeconds(0.5);
    }
    // Closes it and lets it swing out.
    void ClosePopup() {
        ASSERT_TRUE(TapPopup("Image_base/Button_X"));
        RunSeconds(0.5);
    }

    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        for (const std::string& line : EventsOf("url"))
            urls.push_back(TraceField(line, "url"));
        return urls;
    }
    int CountSounds(const std::string& name) const {
        int n = 0;
        for (const std::string& line : EventsOf("sound"))
            n += TraceField(line, "name") == name;
        return n;
    }
    // The trace line index of the first event of a kind from line `from` on.
    std::ptrdiff_t FirstIndexOf(const std::string& event, std::size_t from) const {
        for (std::size_t i = from; i < trace.size(); ++i)
            if (trace[i].find("\"event\":\"" + event + "\"") != std::string::npos)
                return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
};

} // namespace bopple::test
