// The skin's colours, shared by every image so the pieces match where they meet.
#pragma once

#include <QColor>
#include <QLinearGradient>

namespace palette {

inline const QColor navy{0x1a, 0x2a, 0x6c};
inline const QColor navyDeep{0x0e, 0x1a, 0x4a};
inline const QColor navyInk{0x08, 0x10, 0x36};  // outlines
inline const QColor navyBright{0x3a, 0x4e, 0xa0}; // top of glossy navy gradients
inline const QColor paleYellow{0xff, 0xef, 0x9a};
inline const QColor paleYellowLight{0xff, 0xfb, 0xe0};
inline const QColor cream{248, 239, 211};       // push button captions
inline const QColor menuText{250, 242, 218};
inline const QColor popupText{255, 248, 213};
inline const QColor selection{10, 36, 106};
inline const QColor lavender{0xc9, 0xcb, 0xee};
inline const QColor lavenderEdge{0x8e, 0x94, 0xd2};
inline const QColor lavenderLight{0xec, 0xec, 0xfa};  // background stripe
inline const QColor lavenderStripe{0xdc, 0xdd, 0xf4}; // its darker stripe
inline const QColor captionWhite{0xff, 0xff, 0xff};
inline const QColor captionStripe{0xee, 0xf0, 0xf9};
inline const QColor lightGrey{0xd8, 0xda, 0xe4};

// Navy lit from above, from `top` to `bottom` in y: the look of every navy surface.
inline QLinearGradient navyShade(qreal top, qreal bottom)
{
    QLinearGradient shade(0, top, 0, bottom);
    shade.setColorAt(0, navyBright);
    shade.setColorAt(0.5, navy);
    shade.setColorAt(1, navyDeep);
    return shade;
}

} // namespace palette
