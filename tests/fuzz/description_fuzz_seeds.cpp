// Writes seeds for description_fuzzer into DIR (the descriptions of the fixture's skins and
// a copy of each description named after DICT) and a libFuzzer dictionary of the
// description's keys, property names and words into DICT.
#include "description_images.h"

#include "skinctl/core/schema.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The directory must exist already. A stream that failed to open ignores the write, so the one
// check after it covers both steps.
void save(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The texts worth inserting, each as it stands in a description.
std::vector<std::string> dictionaryEntries()
{
    std::set<std::string> words{"settings", "images", "root", "elements", "kind", "own", "events", "common",
                                "children", "name", "tag", "picture", "pictures", "text", "texts", "colour",
                                "colours", "image", "rect", "fixed", "present", "align", "effect", "effectColour",
                                "face", "height", "weight", "italic", "underline", "strikeOut", "charset",
                                "argument", "left", "hcenter", "right", "top", "vcenter", "bottom",
                                "missing.bmp", "x.tga", "#0A246A", "AE 72 60", "\\ud800", "a\\u0000.bmp"};
    using namespace skinctl;
    auto addSchema = [&](Schema schema) {
        for (const auto& spec : schema) words.insert(std::string(spec.name));
    };
    addSchema(settingsSchema());
    addSchema(commonSchema());
    for (int tag = 1; tag <= 8; ++tag) {
        words.insert(std::string(kindName(Kind(tag))));
        addSchema(ownSchema(Kind(tag)));
        addSchema(eventSchema(Kind(tag)));
    }
    for (const auto& s : fixture::realImageSizes()) words.insert(QString::fromStdU16String(Text(s.name)).toStdString());
    std::vector<std::string> entries;
    // Words become quoted strings, as a description writes them; the tokens added after them stay
    // bare, being values such as null, numbers and an array.
    for (const auto& w : words) entries.push_back('"' + w + '"');
    for (const char* token : {"null", "true", "false", "[0, 0, 0, 0]", "-2147483648", "4097", "100000"})
        entries.emplace_back(token);
    return entries;
}

// One dictionary line: the entry in double quotes, with \ and " escaped.
std::string dictionaryLine(const std::string& entry)
{
    // The entry's own quotes are escaped inside the line's: the word name is the entry "name" and
    // becomes the line "\"name\"".
    std::string line = "\"";
    for (char c : entry) {
        if (c == '"' || c == '\\') line += '\\';
        line += c;
    }
    return line + "\"\n";
}

} // namespace

// Status 2 means a wrong call and 1 a failed read or write; files saved before a failure stay.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DIR DICT [DESCRIPTION...]\n", argv[0]);
        return 2;
    }
    try {
        const fs::path dir = argv[1];
        fs::create_directories(dir);
        save(dir / "small.json", skintool::formatDescription(skinctl::fixture::smallSkin()).toStdString());
        save(dir / "compact.json", skintool::formatDescription(skinctl::fixture::compactSkin()).toStdString());
        for (int i = 3; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            if (!in) throw std::runtime_error(std::string("cannot read ") + argv[i]);
            // Inputs start at argv[3], so i - 2 numbers them from 1: the first becomes
            // given-1.json. Numbering keeps two inputs with the same file name in different
            // directories from overwriting each other.
            save(dir / ("given-" + std::to_string(i - 2) + ".json"), std::string(std::istreambuf_iterator<char>(in), {}));
        }
        // The dictionary is built in memory and written in one go, after the seeds.
        std::string dict;
        for (const auto& entry : dictionaryEntries()) dict += dictionaryLine(entry);
        save(argv[2], dict);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
