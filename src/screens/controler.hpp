// The back-key handler, one on every screen.
#pragma once

#include <string>

#include "platform/runtime.hpp"

namespace pegleap {

class controler : public Object {
 public:
  controler() : Object(Sprite::None) {}
  std::string_view kind() const override { return "controler"; }
  void onBackKey() override;

 private:
  std::string CurentRoom;
};

}  // namespace pegleap
