// Describing and carrying out one delivery.
#include "delivery.hpp"

namespace pegleap::reliability {

// Turns a delivery into one line of text and carries it out on the running game. Describing only
// reads the fields and adds the frame mark and answers at the end. Delivering queues the answers,
// then makes one call, either a frame carrying the input or the runtime's direct handler for that
// type.
std::string Delivery::describe() const {
  const auto at = [this] {
    return " (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
  };
  std::string text;
  switch (type) {
    case Type::Press: text = "press" + at(); break;
    case Type::Release: text = "release" + at(); break;
    case Type::Back: text = "back"; break;
    case Type::Frame: text = "frame"; break;
    case Type::Open: text = "open " + screen; break;
    case Type::Relaunch: text = "relaunch"; break;
  }
  if (inFrame) text += " [in a frame]";
  for (const bool yes : answers) text += yes ? " [answer yes]" : " [answer no]";
  return text;
}

void deliver(GameUnderTest& game, const Delivery& delivery) {
  // Queued before any input goes in, because a question is asked while the call below is still
  // running.
  for (const bool yes : delivery.answers) game.facilities().queueAnswer(yes);
  Runtime& runtime = game.runtime();
  if (delivery.inFrame) {
    const bool back = delivery.type == Delivery::Type::Back;
    const PointerEvent event{delivery.type == Delivery::Type::Press ? PointerEvent::Type::Press
                                                                    : PointerEvent::Type::Release,
                             delivery.point};
    // Back travels as a flag with no events. Other types become one event, a release unless the
    // type is Press.
    runtime.runFrame(back ? std::span<const PointerEvent>{} : std::span{&event, 1}, back);
    return;
  }
  switch (delivery.type) {
    case Delivery::Type::Press: runtime.press(delivery.point); break;
    case Delivery::Type::Release: runtime.release(delivery.point); break;
    case Delivery::Type::Back: runtime.backKey(); break;
    case Delivery::Type::Frame: runtime.runFrame(); break;
    case Delivery::Type::Open: runtime.switchTo(delivery.screen); break;
    case Delivery::Type::Relaunch: game.launch(); break;
  }
}

}  // namespace pegleap::reliability
