// An outside label class for tests: a STATIC window showing the stored caption.
#pragma once

#include "platform/class_registry.h"

#include <windows.h>

#include <string_view>

namespace platform::test_support {

inline void registerStaticLabelClass(std::u16string_view name)
{
    registerClass(std::u16string(name), [](const ControlDesign& design, std::span<const std::uint8_t>,
                                           NativeControl parent) {
        HWND label = CreateWindowExW(0, L"STATIC", reinterpret_cast<const wchar_t*>(design.stored.caption.c_str()),
                                     WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, static_cast<HWND>(parent), nullptr,
                                     nullptr, nullptr);
        return OutsideControl{label, {}};
    });
}

} // namespace platform::test_support
