// The info screen: how to play, in a few short paragraphs on the backdrop's panel.
#pragma once

#include "platform/picture.hpp"

namespace pegleap {

// The info screen has no objects but its back-key handler: it is all scenery.
void paintInfoRoom(Picture& picture);
// Its text, as it shows it.
TextBlock infoText();

}  // namespace pegleap
