// PNG files: what is written reads back the same; failures say which file.
#include "platform/render/Png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace bopple::test {
namespace {

TEST(Png, WhatIsWrittenReadsBackTheSame) {
    const int width = 5, height = 3;
    std::vector<std::uint8_t> rgba(width * height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const std::string path = "png_round_trip.png";
    std::string error;
    ASSERT_TRUE(WritePng(path, width, height, rgba.data(), &error)) << error;
    int w = 0, h = 0;
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(ReadPng(path, w, h, back, &error)) << error;
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_EQ(back, rgba) << "rows from the top, alpha kept";
    std::remove(path.c_str());
}

TEST(Png, FailuresNameTheFile) {
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    std::string error;
    EXPECT_FALSE(WritePng("no_such_folder/picture.png", 1, 1, pixel, &error));
    EXPECT_NE(error.find("no_such_folder/picture.png"), std::string::npos) << error;
    EXPECT_FALSE(WritePng("empty.png", 0, 1, pixel, &error));

    std::ofstream("not_a_png.png") << "hello";
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    EXPECT_FALSE(ReadPng("not_a_png.png", w, h, rgba, &error));
    EXPECT_NE(error.find("not_a_png.png"), std::string::npos) << error;
    std::remove("not_a_png.png");
}

} // namespace
} // namespace bopple::test
