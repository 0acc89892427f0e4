// What each toolkit's face of the skin does with a decoded skin: the Skin object decides
// whether and what to apply, the face puts it on the window.
#pragma once

#include "skinctl/core/model.h"

namespace platform {
class Form;
}

namespace skinctl {

bool wearsSkin(const platform::Form& form);

// Dresses the form's window, which should still be hidden so that it never shows
// unskinned; the images' pixels may point into the stored bytes, which outlast the window.
// False, and the window left as it was, when the skin has no window element.
bool dress(platform::Form& form, SkinModel model);

} // namespace skinctl
