// The program file's resources read back the way Windows reads them: the version block
// through GetFileVersionInfoW, the icon group, and the manifest as the loader applied it.
//
// This test program carries the same resources as the calculator (it links them the
// same way), so the manifest's effect shows on this very process; the calculator's own
// file is read too when the build makes it.
#include "tests/support/icon_pixels.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::wstring thisProgram()
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

std::vector<std::wstring> programFiles()
{
    std::vector<std::wstring> files{thisProgram()};
#ifdef ZAHLAWIYA_PROGRAM_FILE
    files.push_back(ZAHLAWIYA_PROGRAM_FILE);
#endif
    return files;
}

class ProgramFile : public testing::TestWithParam<std::wstring> {};

std::string narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) out += c < 128 ? char(c) : '?';
    return out;
}

TEST_P(ProgramFile, VersionBlockReadsBack)
{
    const std::wstring file = GetParam();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version block in " << narrow(file);
    std::vector<std::uint8_t> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000000u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000000u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                               &length));
    ASSERT_GE(length, sizeof(Translation));
    EXPECT_EQ(translation->language, 0x0401); // Arabic (Saudi Arabia)
    EXPECT_EQ(translation->codePage, 1200);   // UTF-16

    const struct {
        const wchar_t* key;
        std::wstring value;
    } strings[] = {
        {L"FileVersion", L"1.00"},
        {L"ProductVersion", L"1.00"},
        {L"InternalName", L"الزهلوفية"},
        {L"ProductName", L"الحاسبة الزهلوفية"},
        {L"FileDescription", L"الحاسبة الزهلوفية"},
        {L"OriginalFilename", L"zahlawiya.exe"},
    };
    for (const auto& [key, value] : strings) {
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040104B0\\") + key;
        wchar_t* text = nullptr;
        ASSERT_TRUE(VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&text), &length))
            << narrow(key);
        EXPECT_EQ(std::wstring(text), value) << narrow(key);
    }
}

// How many rows of the icon hold a pixel that is not transparent.
int opaqueRows(HICON icon)
{
    const test_support::IconPixels pixels = test_support::iconPixels(icon);
    int rows = 0;
    for (int y = 0; y < pixels.size; ++y)
        for (int x = 0; x < pixels.size; ++x)
            if (pixels.alpha(x, y)) {
                ++rows;
                break;
            }
    return rows;
}

// The lowest-numbered icon group, the one the shell shows, with every size rendered.
TEST_P(ProgramFile, CarriesTheIconInEverySize)
{
    const HMODULE module = LoadLibraryExW(GetParam().c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    const HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    ASSERT_NE(group, nullptr);
    const auto* header = static_cast<const WORD*>(LockResource(LoadResource(module, group)));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header[1], 1); // icons, not cursors
    EXPECT_EQ(header[2], std::size({ZAHLAWIYA_ICON_SIZES}));

    for (int size : {ZAHLAWIYA_ICON_SIZES}) {
        HANDLE icon = LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0);
        EXPECT_NE(icon, nullptr) << size;
        ICONINFO info{};
        BITMAP bitmap{};
        if (icon && GetIconInfo(static_cast<HICON>(icon), &info)) {
            GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
            EXPECT_EQ(bitmap.bmWidth, size);
            // The picture's long side, its height, spans the frame: large-icon views
            // show the 256 one no smaller than the others.
            EXPECT_NEAR(opaqueRows(static_cast<HICON>(icon)), size, 1) << size;
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
        }
        if (icon) DestroyIcon(static_cast<HICON>(icon));
    }
    FreeLibrary(module);
}

INSTANTIATE_TEST_SUITE_P(Resources, ProgramFile, testing::ValuesIn(programFiles()),
                         [](const testing::TestParamInfo<std::wstring>& info) {
                             return info.index == 0 ? std::string("ThisTest") : std::string("Calculator");
                         });

// What the manifest asks the loader for, seen from inside this process.
TEST(Manifest, BringsTheVersion6CommonControls)
{
    const HMODULE controls = LoadLibraryW(L"comctl32.dll");
    ASSERT_NE(controls, nullptr);
    // The side-by-side copy that the dependency selects. (Its DllGetVersion would be the
    // better witness, but wine's copy answers 5 for either.)
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(controls, path.data(), static_cast<DWORD>(path.size())));
    CharLowerW(path.data());
    EXPECT_NE(path.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6."), std::wstring::npos)
        << narrow(path);
}

// The settings as the loader parsed them from the manifest: a wrong namespace or name
// would leave them out. (The awareness itself is no witness under wine, which makes
// every process per-monitor aware.)
TEST(Manifest, DeclaresPerMonitorV2DpiAwarenessWithSystemFallbackAndUtf8)
{
    using QuerySettings = BOOL(WINAPI*)(DWORD, HANDLE, const wchar_t*, const wchar_t*, wchar_t*, SIZE_T, SIZE_T*);
    const auto query = reinterpret_cast<QuerySettings>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "QueryActCtxSettingsW"));
    ASSERT_NE(query, nullptr);
    auto setting = [&](const wchar_t* ns, const wchar_t* name) {
        wchar_t value[128] = {};
        SIZE_T written = 0;
        return query(0, nullptr, ns, name, value, 128, &written) ? std::wstring(value) : std::wstring(L"(none)");
    };
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
              L"PerMonitorV2, System");
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"), L"true");
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2019/WindowsSettings", L"activeCodePage"), L"UTF-8");
}

} // namespace
