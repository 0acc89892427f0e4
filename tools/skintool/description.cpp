/*
 * Turns a skin model into a JSON description and back. Writing walks the settings, images, root
 * and element tree into OrderedJson values that borrow the model's strings, so the model must stay
 * unchanged until they are printed. Reading goes through Parser, which takes the images first,
 * because picture rectangles are checked against their sizes, and then follows the schemas for
 * settings and elements. A bad value throws Failure with its JSON path, which parseDescription
 * turns into an Error. A separate walk gives a lower bound on the bytes a description takes.
 */
#include "description.h"

#include "image_names.h"
#include "json_keys.h"
#include "ordered_json.h"
#include "shown_text.h"
#include "skinctl/core/schema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <limits>
#include <map>

namespace skintool {
namespace {

using namespace skinctl;

QString qText(const Text& text) { return QString::fromStdU16String(text); }
// The text as a JSON string without a copy: the model outlives the description made of it.
OrderedJson jsonText(const Text& text)
{
    return OrderedJson::string(QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())));
}
// A string_view need not end in a null, so the length is passed along.
QString qName(std::string_view name) { return QString::fromLatin1(name.data(), qsizetype(name.size())); }

// ---- Shared between writing and reading -------------------------------------------

struct AlignWord {
    // Serves both directions: alignJson looks a word up by its bits, alignment() finds the bits by
    // the word. The vertical flag tells which of the two masks below applies.
    const char* word;
    std::int32_t bits;
    bool vertical;
};
constexpr AlignWord alignWords[] = {
    {"left", align::left, false}, {"hcenter", align::hcenter, false}, {"right", align::right, false},
    {"top", align::top, true},    {"vcenter", align::vcenter, true},  {"bottom", align::bottom, true},
};
// Two bits for each axis: 3 covers the lowest two, 12 the next two. Any bit above these has no
// word.
constexpr std::int32_t horizontalBits = 3, verticalBits = 12;

// One picture, text style or colour is a single value; several make an array.
QString pictureKey(int count) { return count == 1 ? "picture" : "pictures"; }
// Any count but 1 gives the plural, so callers pass 1 and 2 simply to get the two forms.
QString textKey(int count) { return count == 1 ? "text" : "texts"; }
QString colourKey(int count) { return count == 1 ? "colour" : "colours"; }

// ---- Model to description ----------------------------------------------------------

OrderedJson intArray(std::initializer_list<std::int32_t> values)
{
    OrderedJson a = OrderedJson::array();
    for (std::int32_t v : values) a.add(QJsonValue(v));
    return a.oneLine();
}

QString colourText(Colour c)
{
    // The top byte is 0 in every colour of a valid skin; should one not be, keep it.
    const int digits = (c.value >> 24) ? 8 : 6;
    // Puts the channels in red, green, blue order whatever order the model packs them in. Red
    // 0x0A, green 0x24, blue 0x6A gives "#0A246A"; with a top byte of 1 it becomes "#010A246A".
    // The padding with zeros matters, since colour() accepts six or eight digits and nothing
    // between.
    const std::uint32_t rgb = (c.value >> 24) << 24 | std::uint32_t(c.red()) << 16 | c.green() << 8 | c.blue();
    return QStringLiteral("#%1").arg(rgb, digits, 16, QLatin1Char('0')).toUpper();
}

// Writes a pair of words, horizontal first, or the bare number when words cannot express the
// value. alignment() accepts both forms, so no bits are lost on the way back.
OrderedJson alignJson(std::int32_t value)
{
    const AlignWord* h = nullptr;
    const AlignWord* v = nullptr;
    for (const auto& w : alignWords) {
        // Compares the whole two-bit field, not single bits, so a combination that belongs to no
        // word leaves the pointer null.
        if (!w.vertical && (value & horizontalBits) == w.bits) h = &w;
        if (w.vertical && (value & verticalBits) == w.bits) v = &w;
    }
    if (!h || !v || (value & ~(horizontalBits | verticalBits)))
        return QJsonValue(value); // bits with no name
    return OrderedJson::array().add(QJsonValue(h->word)).add(QJsonValue(v->word)).oneLine();
}

OrderedJson pictureJson(const Picture& p)
{
    // An unset picture is written as an empty value, and picture() reads null back as Picture{}.
    // In an array of pictures the slot thus keeps its position.
    if (p == Picture{}) return {};
    OrderedJson o = OrderedJson::object();
    o.add("image", jsonText(p.image));
    o.add("rect", intArray({p.rect.left, p.rect.top, p.rect.right, p.rect.bottom}));
    // Left out when default; picture() then leaves the edges at their default too.
    if (p.fixed != Edges{}) o.add("fixed", intArray({p.fixed.left, p.fixed.top, p.fixed.right, p.fixed.bottom}));
    return o.oneLine();
}

OrderedJson textJson(const TextStyle& t)
{
    if (t == TextStyle{}) return {};
    OrderedJson o = OrderedJson::object();
    // Written only when false, because textStyle() takes a missing key as true. A style that is
    // not present but has other fields set survives the round trip this way.
    if (!t.present) o.add("present", QJsonValue(false));
    o.add("colour", QJsonValue(colourText(t.colour)));
    o.add("align", alignJson(t.align));
    if (t.effect) o.add("effect", QJsonValue(t.effect));
    if (t.effectColour != Colour{}) o.add("effectColour", QJsonValue(colourText(t.effectColour)));
    return o.oneLine();
}

// Writes no key for an empty list, the singular key for one item and the plural key with an array
// for several. items() chooses the key from the schema's count instead, so a description reads
// back only if the model holds as many items as its schema says.
template <class T, class F> void addItems(OrderedJson& o, const QString& one, const QString& many,
                                          const std::vector<T>& items, F toJson)
{
    if (items.empty()) return;
    if (items.size() == 1) {
        o.add(one, toJson(items.front()));
        return;
    }
    OrderedJson a = OrderedJson::array();
    for (const T& item : items) a.add(toJson(item));
    o.add(many, std::move(a));
}

OrderedJson pictureSetJson(const PictureSet& s)
{
    OrderedJson o = OrderedJson::object();
    addItems(o, pictureKey(1), pictureKey(2), s.pictures, pictureJson);
    addItems(o, textKey(1), textKey(2), s.texts, textJson);
    addItems(o, colourKey(1), colourKey(2), s.colours, [](Colour c) { return OrderedJson(colourText(c)); });
    return o;
}

OrderedJson valueJson(const Value& value)
{
    // One overload for each type a property's value can hold; std::visit picks by the type stored.
    // A type added to Value needs its own here and a matching case in Parser::value.
    struct Visitor {
        OrderedJson operator()(const Text& t) const { return jsonText(t); }
        OrderedJson operator()(std::int32_t i) const { return QJsonValue(i); }
        OrderedJson operator()(Switch s) const { return QJsonValue(s.on); }
        OrderedJson operator()(ByteTriple b) const
        {
            // Two digits a byte, padded with zeros: 0A, 00 and FF give "0A 00 FF", the form
            // byteTriple() insists on.
            return QJsonValue(QStringLiteral("%1 %2 %3")
                                  .arg(b.bytes[0], 2, 16, QLatin1Char('0'))
                                  .arg(b.bytes[1], 2, 16, QLatin1Char('0'))
                                  .arg(b.bytes[2], 2, 16, QLatin1Char('0'))
                                  .toUpper());
        }
        OrderedJson operator()(Colour c) const { return QJsonValue(colourText(c)); }
        OrderedJson operator()(const Rect& r) const { return intArray({r.left, r.top, r.right, r.bottom}); }
        OrderedJson operator()(const Size& s) const { return intArray({s.width, s.height}); }
        OrderedJson operator()(const PictureSet& s) const { return pictureSetJson(s); }
        OrderedJson operator()(const Font& f) const
        {
            if (f == Font{}) return {};
            OrderedJson o = OrderedJson::object();
            o.add("face", jsonText(f.face));
            // The flags are written as numbers, not as true or false, because the model holds them
            // as integers and font() reads them as such.
            o.add("height", QJsonValue(f.height)).add("weight", QJsonValue(f.weight));
            o.add("italic", QJsonValue(f.italic)).add("underline", QJsonValue(f.underline));
            o.add("strikeOut", QJsonValue(f.strikeOut)).add("charset", QJsonValue(f.charset));
            return o.oneLine();
        }
        OrderedJson operator()(const Action& a) const
        {
            if (a == Action{}) return {};
            OrderedJson o = OrderedJson::object();
            o.add("kind", QJsonValue(a.kind)).add("argument", jsonText(a.argument));
            return o.oneLine();
        }
    };
    return std::visit(Visitor{}, value);
}

// Writes the properties in the order the group holds them. Nothing is left out, even at its
// default, since Parser::group requires each property of the schema.
OrderedJson groupJson(const Group& group)
{
    OrderedJson o = OrderedJson::object();
    for (const auto& p : group) o.add(qName(p.name), valueJson(p.value));
    return o;
}

OrderedJson elementJson(const Element& e)
{
    OrderedJson o = OrderedJson::object();
    o.add("kind", QJsonValue(qName(kindName(e.kind))));
    o.add("own", groupJson(e.own));
    // Whether the key appears depends on the kind's schema, not on the element's contents:
    // element() demands "events" for a kind that has them and refuses it for one that does not.
    if (!eventSchema(e.kind).empty()) o.add("events", groupJson(e.events));
    o.add("common", groupJson(e.common));
    // The key is optional when reading, so an element without children simply omits it.
    if (!e.children.empty()) {
        OrderedJson children = OrderedJson::array();
        for (const Element& c : e.children) children.add(elementJson(c));
        o.add("children", std::move(children));
    }
    return o;
}

// ---- Description to model ----------------------------------------------------------

// Thrown inside this file only; parseDescription turns it into an Error.
struct Failure {
    // The full text for the user, with the JSON path already in front.
    QString message;
};

// Being noreturn, it lets the code after a failed check rely on the check, and lets value() end in
// a call to it without returning anything.
[[noreturn]] void fail(const QString& path, const QString& problem) { throw Failure{path + ": " + problem}; }

// Keys come from the description: an unknown one is shown escaped.
QString member(const QString& path, const QString& key)
{
    // An empty path means the top level: "images" alone there, but "root.name" inside root.
    return path.isEmpty() ? escaped(key) : path + '.' + escaped(key);
}
// Counts from zero, as in "elements[3]".
QString item(const QString& path, qsizetype i) { return QStringLiteral("%1[%2]").arg(path).arg(i); }

// Good for one description: images() fills the two maps and nothing clears them, so a second skin
// read by the same parser would meet the names of the first.
class Parser {
public:
    explicit Parser(const ImageSource& source) : source_(source) {}

    SkinModel skin(const QJsonValue& v)
    {
        const QJsonObject o = object(v, "", {"settings", "images", "root", "elements"});
        SkinModel skin;
        // Must come before the settings and elements, although the description is written with the
        // settings first. Their pictures are checked against sizes_, and with that still empty
        // each named image would be refused.
        skin.images = images(required(o, "", "images"), "images");
        skin.settings = group(required(o, "", "settings"), "settings", settingsSchema(), "the skin settings");
        const QJsonObject root = object(required(o, "", "root"), "root", {"name", "tag"});
        skin.rootName = text(required(root, "root", "name"), "root.name");
        skin.rootTag = text(required(root, "root", "tag"), "root.tag");
        const QJsonArray elements = array(required(o, "", "elements"), "elements");
        for (qsizetype i = 0; i < elements.size(); ++i)
            skin.elements.push_back(element(elements[i], item("elements", i)));
        return skin;
    }

private:
    // Checks that v is an object whose keys are all among `allowed`.
    static QJsonObject object(const QJsonValue& v, const QString& path, const QStringList& allowed)
    {
        // The top level has no path to show, so the message calls it "the description".
        if (!v.isObject()) fail(path.isEmpty() ? "the description" : path, "expected an object");
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!allowed.contains(it.key())) fail(member(path, it.key()), "unknown key");
        return o;
    }

    static QJsonValue required(const QJsonObject& o, const QString& path, const QString& key)
    {
        // Tests for the key, not its value: a key set to null passes here, and the reader of that
        // value decides whether null is allowed.
        if (!o.contains(key)) fail(member(path, key), "missing");
        return o.value(key);
    }

    // A negative size accepts any length. With size 4, an array of three fails with "expected 4
    // items, found 3".
    static QJsonArray array(const QJsonValue& v, const QString& path, qsizetype size = -1)
    {
        if (!v.isArray()) fail(path, size < 0 ? "expected an array" : QStringLiteral("expected an array of %1").arg(size));
        const QJsonArray a = v.toArray();
        if (size >= 0 && a.size() != size) fail(path, QStringLiteral("expected %1 items, found %2").arg(size).arg(a.size()));
        return a;
    }

    static Text text(const QJsonValue& v, const QString& path)
    {
        if (!v.isString()) fail(path, "expected a string");
        return v.toString().toStdU16String();
    }

    static std::int32_t integer(const QJsonValue& v, const QString& path)
    {
        const double d = v.toDouble();
        if (!v.isDouble() || d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min() ||
            d > std::numeric_limits<std::int32_t>::max())
            fail(path, "expected a 32-bit integer");
        return std::int32_t(d);
    }

    static std::array<std::int32_t, 4> four(const QJsonValue& v, const QString& path)
    {
        const QJsonArray a = array(v, path, 4);
        std::array<std::int32_t, 4> r{};
        for (int i = 0; i < 4; ++i) r[i] = integer(a[i], item(path, i));
        return r;
    }

    // Shared by colours and byte triples. The caller's pattern has to hold the text to at most
    // eight hex digits, the most that fit in 32 bits.
    static std::uint32_t hex(const QJsonValue& v, const QString& path, const QRegularExpression& form, const char* expected)
    {
        if (!v.isString() || !form.match(v.toString()).hasMatch()) fail(path, QStringLiteral("expected %1").arg(expected));
        return v.toString().remove(' ').remove('#').toUInt(nullptr, 16);
    }

    static ByteTriple byteTriple(const QJsonValue& v, const QString& path)
    {
        static const QRegularExpression form("^[0-9A-Fa-f]{2} [0-9A-Fa-f]{2} [0-9A-Fa-f]{2}$");
        const std::uint32_t n = hex(v, path, form, "three hex bytes such as \"AE 72 60\"");
        // "AE 72 60" arrives as 0xAE7260; the casts to 8 bits cut out AE, 72 and 60 in turn.
        return ByteTriple{{std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)}};
    }

    static Colour colour(const QJsonValue& v, const QString& path)
    {
        static const QRegularExpression form("^#([0-9A-Fa-f]{2})?[0-9A-Fa-f]{6}$");
        const std::uint32_t n = hex(v, path, form, "a colour such as \"#0A246A\"");
        // The reverse of colourText: rgb() packs the three channels in the model's own order, and
        // an eighth-digit form's top byte is carried over unchanged. "#0A246A" leaves that byte 0.
        return Colour{(n & 0xff000000u) | Colour::rgb(std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)).value};
    }

    static std::int32_t alignment(const QJsonValue& v, const QString& path)
    {
        // A plain number is taken as the raw bits, the form alignJson falls back to.
        if (v.isDouble()) return integer(v, path);
        const QJsonArray words = array(v, path);
        std::int32_t bits = 0;
        // Indexed by the vertical flag: 0 for the horizontal axis, 1 for the vertical.
        bool seen[2] = {false, false};
        for (qsizetype i = 0; i < words.size(); ++i) {
            const AlignWord* found = nullptr;
            // An item that is not a string reads as an empty string here, matches no word and gets
            // the same message as a misspelled one.
            for (const auto& w : alignWords)
                if (words[i].toString() == QLatin1String(w.word)) found = &w;
            if (!found) fail(item(path, i), "expected left, hcenter, right, top, vcenter or bottom");
            // Refuses ["left", "right"], for example, whose bits would otherwise be merged into
            // one field. An axis with no word at all is accepted and adds no bits.
            if (seen[found->vertical]) fail(item(path, i), "a second alignment along the same axis");
            seen[found->vertical] = true;
            bits |= found->bits;
        }
        return bits;
    }

    // Checks each name before asking the source for the image, so the source is given only names
    // that passed. Along the way it records what picture() needs later.
    std::vector<Image> images(const QJsonValue& v, const QString& path)
    {
        const QJsonArray names = array(v, path);
        std::vector<Image> result;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString at = item(path, i);
            const QString name = QString::fromStdU16String(text(names[i], at));
            if (const auto problem = imageNameProblem(name)) fail(at, quoted(name) + ' ' + *problem);
            // An exact repeat is caught before the looser test below, which would otherwise report
            // it as a difference in case.
            if (sizes_.count(name)) fail(at, quoted(name) + " is listed twice");
            // emplace leaves an existing entry alone, so `other` points to the earlier image and
            // the message can give both places, such as images[1] and images[0].
            const auto [other, added] = keys_.emplace(fileNameKey(name), i);
            if (!added)
                fail(at, quoted(name) + " names the same file as " + item(path, other->second) + " where case is ignored");
            Result<Image> image = source_(name);
            if (!image) fail(at, QString::fromStdString(image.error().message));
            // The name in the description wins over whatever the source put there.
            image->name = name.toStdU16String();
            // Has to come before the move below, while the image is still intact.
            sizes_[name] = Size{image->width, image->height};
            result.push_back(std::move(*image));
        }
        return result;
    }

    Picture picture(const QJsonValue& v, const QString& path) const
    {
        if (v.isNull()) return {};
        const QJsonObject o = object(v, path, {"image", "rect", "fixed"});
        Picture p;
        p.image = text(required(o, path, "image"), member(path, "image"));
        const auto r = four(required(o, path, "rect"), member(path, "rect"));
        p.rect = Rect{r[0], r[1], r[2], r[3]};
        if (o.contains("fixed")) {
            const auto f = four(o.value("fixed"), member(path, "fixed"));
            p.fixed = Edges{f[0], f[1], f[2], f[3]};
        }
        // With no image name there is nothing to measure against, so the rectangle and edges are
        // kept as given.
        if (p.image.empty()) return p;
        const auto size = sizes_.find(qText(p.image));
        if (size == sizes_.end()) fail(member(path, "image"), quoted(qText(p.image)) + " is not in the images");
        const Rect& c = p.rect;
        // Right and bottom are exclusive and may equal the image's size: for a 16 x 16 image, [0,
        // 0, 16, 16] passes and [0, 0, 17, 16] fails. An empty rectangle, with left equal to
        // right, is allowed.
        if (c.left < 0 || c.top < 0 || c.left > c.right || c.top > c.bottom || c.right > size->second.width ||
            c.bottom > size->second.height)
            fail(member(path, "rect"), QStringLiteral("lies outside the %1 x %2 image").arg(size->second.width).arg(size->second.height));
        const Edges& e = p.fixed;
        // Opposite edges may meet but not overlap: in a rectangle 10 wide, 5 and 5 pass, 6 and 5
        // fail. The sum is made in 64 bits because two large 32-bit edges could overflow.
        if (e.left < 0 || e.top < 0 || e.right < 0 || e.bottom < 0 ||
            std::int64_t(e.left) + e.right > c.width() || std::int64_t(e.top) + e.bottom > c.height())
            fail(member(path, "fixed"), "wider than the rectangle");
        return p;
    }

    static TextStyle textStyle(const QJsonValue& v, const QString& path)
    {
        if (v.isNull()) return {};
        const QJsonObject o = object(v, path, {"present", "colour", "align", "effect", "effectColour"});
        TextStyle t;
        // Present unless the description says otherwise, the counterpart of textJson, which writes
        // the key only when it is false.
        t.present = true;
        if (o.contains("present")) {
            if (!o.value("present").isBool()) fail(member(path, "present"), "expected true or false");
            t.present = o.value("present").toBool();
        }
        // Colour and alignment are required even for a style marked not present; textJson writes
        // them in that case too.
        t.colour = colour(required(o, path, "colour"), member(path, "colour"));
        t.align = alignment(required(o, path, "align"), member(path, "align"));
        if (o.contains("effect")) t.effect = integer(o.value("effect"), member(path, "effect"));
        if (o.contains("effectColour")) t.effectColour = colour(o.value("effectColour"), member(path, "effectColour"));
        return t;
    }

    // Reads `count` items under the singular key (one) or the plural key (several).
    template <class T, class F>
    static std::vector<T> items(const QJsonObject& o, const QString& path, const QString& one, const QString& many,
                                int count, F read)
    {
        std::vector<T> result;
        // The count comes from the schema. At 0 no key is looked for, and pictureSet has already
        // refused one that is there.
        if (count == 0) return result;
        if (count == 1) {
            result.push_back(read(required(o, path, one), member(path, one)));
            return result;
        }
        const QString at = member(path, many);
        const QJsonArray a = array(required(o, path, many), at, count);
        for (qsizetype i = 0; i < a.size(); ++i) result.push_back(read(a[i], item(at, i)));
        return result;
    }

    PictureSet pictureSet(const QJsonValue& v, const QString& path, const PropertySpec& spec) const
    {
        // Only the keys this property can have: one picture, three texts and no colours allow
        // "picture" and "texts", so "pictures" or "colour" is an unknown key.
        QStringList allowed;
        if (spec.pictures) allowed << pictureKey(spec.pictures);
        if (spec.texts) allowed << textKey(spec.texts);
        if (spec.colours) allowed << colourKey(spec.colours);
        const QJsonObject o = object(v, path, allowed);
        PictureSet s;
        // picture() needs the parser for the image sizes, hence the lambda; the readers for texts
        // and colours are static and are passed directly.
        s.pictures = items<Picture>(o, path, pictureKey(1), pictureKey(2), spec.pictures,
                                    [this](const QJsonValue& p, const QString& at) { return picture(p, at); });
        s.texts = items<TextStyle>(o, path, textKey(1), textKey(2), spec.texts, textStyle);
        s.colours = items<Colour>(o, path, colourKey(1), colourKey(2), spec.colours, colour);
        return s;
    }

    static Font font(const QJsonValue& v, const QString& path)
    {
        if (v.isNull()) return {};
        const QJsonObject o = object(v, path, {"face", "height", "weight", "italic", "underline", "strikeOut", "charset"});
        Font f;
        f.face = text(required(o, path, "face"), member(path, "face"));
        // Pairs each key with the field it fills. Only the face is required; a number that is
        // absent leaves the field at its default.
        const std::pair<const char*, std::int32_t*> numbers[] = {
            {"height", &f.height},       {"weight", &f.weight},       {"italic", &f.italic},
            {"underline", &f.underline}, {"strikeOut", &f.strikeOut}, {"charset", &f.charset},
        };
        for (const auto& [key, field] : numbers)
            if (o.contains(key)) *field = integer(o.value(key), member(path, key));
        return f;
    }

    static Action action(const QJsonValue& v, const QString& path)
    {
        if (v.isNull()) return {};
        const QJsonObject o = object(v, path, {"kind", "argument"});
        Action a;
        a.kind = integer(required(o, path, "kind"), member(path, "kind"));
        // Optional here, though the writer includes it whenever it writes an action.
        if (o.contains("argument")) a.argument = text(o.value("argument"), member(path, "argument"));
        return a;
    }

    // The stream's reader refuses the same; here the message gives the JSON path.
    static Value inRange(Value value, const QString& path, const PropertySpec& spec)
    {
        if (const auto problem = rangeProblem(spec, value)) fail(path, QString::fromStdString(*problem));
        return value;
    }

    Value value(const QJsonValue& v, const QString& path, const PropertySpec& spec) const
    {
        // The schema's type decides how the JSON is read, and so which type the Value holds. Only
        // rectangles and sizes go through inRange().
        switch (spec.type) {
        case ValueType::Text: return text(v, path);
        case ValueType::Int: return integer(v, path);
        case ValueType::Switch:
            if (!v.isBool()) fail(path, "expected true or false");
            return Switch{v.toBool()};
        case ValueType::ByteTriple: return byteTriple(v, path);
        case ValueType::Colour: return colour(v, path);
        case ValueType::Rect: {
            const auto r = four(v, path);
            return inRange(Rect{r[0], r[1], r[2], r[3]}, path, spec);
        }
        case ValueType::Size: {
            const QJsonArray a = array(v, path, 2);
            // Items in braces are evaluated left to right, so if both are bad the message names
            // the first.
            return inRange(Size{integer(a[0], item(path, 0)), integer(a[1], item(path, 1))}, path, spec);
        }
        case ValueType::PictureSet: return pictureSet(v, path, spec);
        case ValueType::Font: return font(v, path);
        case ValueType::Action: return action(v, path);
        }
        // Reached only if the spec holds a type with no case above.
        fail(path, "of no known type");
    }

    Group group(const QJsonValue& v, const QString& path, Schema schema, const QString& owner) const
    {
        if (!v.isObject()) fail(path, "expected an object");
        const QJsonObject o = v.toObject();
        // Unknown keys are looked for before missing ones, so a misspelled property is reported
        // under the name the user wrote, not as the absence of the right one.
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool known = false;
            for (const auto& spec : schema) known = known || qName(spec.name) == it.key();
            if (!known) fail(member(path, it.key()), "not a property of " + owner);
        }
        Group g;
        // Follows the schema's order, not the JSON's, so a group always comes out in the same
        // order however the description arranges it. A property that is absent is an error, never
        // a default.
        for (const auto& spec : schema) {
            const QString key = qName(spec.name);
            g.push_back(Property{std::string(spec.name), value(required(o, path, key), member(path, key), spec)});
        }
        return g;
    }

    Element element(const QJsonValue& v, const QString& path) const
    {
        const QJsonObject o = object(v, path, {"kind", "own", "events", "common", "children"});
        const QString kindText = QString::fromStdU16String(text(required(o, path, "kind"), member(path, "kind")));
        // The kind comes first because it selects the schemas for "own" and "events".
        const auto kind = kindFromName(kindText.toStdString());
        if (!kind) fail(member(path, "kind"), quoted(kindText) + " is not a kind of element");
        const QString owner = "a " + kindText + " element";
        Element e;
        e.kind = *kind;
        e.own = group(required(o, path, "own"), member(path, "own"), ownSchema(*kind), owner);
        // "events" is among the allowed keys above so that a kind without events gets this more
        // exact message instead of "unknown key".
        if (!eventSchema(*kind).empty())
            e.events = group(required(o, path, "events"), member(path, "events"), eventSchema(*kind), owner);
        else if (o.contains("events"))
            fail(member(path, "events"), owner + " has no events");
        e.common = group(required(o, path, "common"), member(path, "common"), commonSchema(), owner);
        if (o.contains("children")) {
            const QString at = member(path, "children");
            const QJsonArray children = array(o.value("children"), at);
            // Each level of nesting adds to the path, as in "elements[0].children[2]", so an error
            // deep in the tree can be found.
            for (qsizetype i = 0; i < children.size(); ++i) e.children.push_back(element(children[i], item(at, i)));
        }
        return e;
    }

    // Held by reference: the source has to outlive the parser, which parseDescription ensures by
    // using it within a single call.
    const ImageSource& source_;
    // Image sizes by exact name, case included; filled by images() and read by picture().
    std::map<QString, Size> sizes_;
    std::map<QString, qsizetype> keys_; // fileNameKey to the index in images
};

} // namespace

// The bytes a text takes at least as a JSON string: UTF-8, with control characters,
// quotes and backslashes escaped (a surrogate pair's four bytes counted two a unit).
std::size_t leastJsonBytes(const Text& text)
{
    std::size_t bytes = 0;
    for (const char16_t c : text) {
        if (c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t' || c == '"' || c == '\\') bytes += 2;
        else if (c < 0x20) bytes += 6;
        else if (c < 0x80) bytes += 1;
        else if (c < 0x800 || QChar::isSurrogate(c)) bytes += 2;
        else bytes += 3;
    }
    return bytes;
}

// Adds up the texts alone. Keys, numbers, punctuation and the image names inside picture sets are
// left out, so the real description is longer than this.
std::size_t leastDescriptionBytes(const SkinModel& skin)
{
    std::size_t bytes = 0;
    const auto group = [&](const Group& g) {
        for (const Property& p : g) {
            // Values of other types fall through all three tests and add nothing.
            if (const auto* t = std::get_if<Text>(&p.value)) bytes += leastJsonBytes(*t);
            else if (const auto* f = std::get_if<Font>(&p.value)) bytes += leastJsonBytes(f->face);
            else if (const auto* a = std::get_if<Action>(&p.value)) bytes += leastJsonBytes(a->argument);
        }
    };
    // A std::function because the lambda calls itself for the children, which it could not do by
    // name if declared with auto.
    std::function<void(const Element&)> element = [&](const Element& e) {
        group(e.own);
        group(e.events);
        group(e.common);
        for (const Element& c : e.children) element(c);
    };
    group(skin.settings);
    for (const Image& image : skin.images) bytes += leastJsonBytes(image.name);
    bytes += leastJsonBytes(skin.rootName) + leastJsonBytes(skin.rootTag);
    for (const Element& e : skin.elements) element(e);
    return bytes;
}

QByteArray formatDescription(const SkinModel& skin)
{
    OrderedJson images = OrderedJson::array();
    // Only the names are written; the reader gets the pixels back through its ImageSource.
    for (const Image& image : skin.images) images.add(jsonText(image.name));
    OrderedJson root = OrderedJson::object();
    root.add("name", jsonText(skin.rootName)).add("tag", jsonText(skin.rootTag)).oneLine();
    OrderedJson elements = OrderedJson::array();
    for (const Element& e : skin.elements) elements.add(elementJson(e));

    OrderedJson doc = OrderedJson::object();
    doc.add("settings", groupJson(skin.settings));
    doc.add("images", std::move(images));
    doc.add("root", std::move(root));
    doc.add("elements", std::move(elements));
    // Printed while the skin is still at hand, since the strings in the document point into it.
    return doc.print();
}

Result<SkinModel> parseDescription(const QByteArray& json, const ImageSource& images)
{
    QJsonParseError syntax;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &syntax);
    // Both the line and column in the message and the error's position come from the offset where
    // the parser stopped.
    if (syntax.error != QJsonParseError::NoError)
        return Error{("not JSON: " + syntax.errorString() + " at " + lineAndColumn(json, syntax.offset)).toStdString(),
                     std::size_t(syntax.offset)};
    // The last of two equal keys would be taken without a word.
    if (const auto key = repeatedKey(json)) return Error{(*key + ": given twice").toStdString(), 0};
    try {
        // A top-level array is passed on as well, so that skin() refuses it with the same
        // "expected an object" as any other wrong value.
        return Parser(images).skin(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
    } catch (const Failure& f) {
        // The message locates the problem by its JSON path; no byte offset is known at this point,
        // so the position is 0.
        return Error{f.message.toStdString(), 0};
    }
}

} // namespace skintool
