// DropHandler: the on-screen button that drops the player through a one-way platform. Its latch is
// set while held; the drop key held and released acts the same way.
#pragma once

#include "game/ui/BtnEventHandler.h"

namespace engine {
struct PointerEventData;
}

class DropHandler : public BtnEventHandler {
public:
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void Update() override;
};
