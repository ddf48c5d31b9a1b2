// The on-screen back button: an overlay that does exactly what the back key does.
#pragma once

#include "platform/runtime.hpp"

namespace pegleap {

// A press asks the runtime for the back key, so the back-key handler runs once the press is
// handled, as it would for the key: no sound of its own, the same questions, the same ways.
class BackButton : public Overlay {
 public:
  BackButton() : Overlay(Sprite::Back) {}
  std::string_view kind() const override { return "BackButton"; }
  void onPress() override { runtime().pressBackKey(); }
};

}  // namespace pegleap
