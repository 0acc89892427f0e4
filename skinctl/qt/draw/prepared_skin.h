// The skin made ready for painting with Qt: the compositor's prepared skin and its kept
// button faces, with each premultiplied image also seen as a QImage (no copy).
#pragma once

#include "caption.h"
#include "skinctl/compose/prepared_skin.h"
#include "skinctl/compose/push_button.h"
#include "skinctl/core/model.h"

#include <QImage>

#include <string_view>
#include <utility>
#include <vector>

namespace skinctl::qt::draw {

using compose::Blend;

class PreparedSkin {
public:
    // Keeps a reference to the model, which must outlive this object.
    explicit PreparedSkin(const SkinModel& model);
    PreparedSkin(const PreparedSkin&) = delete;
    PreparedSkin& operator=(const PreparedSkin&) = delete;

    const SkinModel& model() const { return composer_.model(); }
    const compose::PreparedSkin& composer() const { return composer_; }
    const compose::ButtonFaces& buttonFaces() const { return buttonFaces_; }
    // The premultiplied image, or nullptr when it is missing or malformed.
    const QImage* image(const Text& name) const;
    const Element* element(std::u16string_view name) const { return model().element(name); }

private:
    compose::PreparedSkin composer_;
    compose::ButtonFaces buttonFaces_;
    std::vector<std::pair<Text, QImage>> images_;
};

} // namespace skinctl::qt::draw
