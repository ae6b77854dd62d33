#include "platform/render/ui/UiRenderer.h"

namespace bopple {

struct UiRenderer::Impl {};

UiRenderer::UiRenderer(Services& services) : services_(services) {}
UiRenderer::~UiRenderer() = default;

bool UiRenderer::Init() { return true; }

void UiRenderer::Draw(Scene& /*scene*/, const Viewport& /*viewport*/, const glm::mat4& /*worldViewProjection*/) {}

} // namespace bopple
