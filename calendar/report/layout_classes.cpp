/*
 * Builds a report layout form from a parsed layout tree. Each object's class name picks a registry
 * entry that holds a factory and a property table. Each property's LayoutValue is checked, bounded
 * and handed to a setter. Properties that name other components are only recorded, and they are
 * resolved after every component exists. Group links are then checked for bands that would print
 * themselves, and a last pass finishes system fields and images. Any bad input surfaces as
 * ELayoutError carrying the layout line.
 */
#include "layout_classes.h"

#include <functional>
#include <map>
#include <memory>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "al_controls.h"
#include "al_report.h"
#include "bitmap.h"
#include "forms.h"
#include "same_text.h"

namespace {

// A value that does not suit its property; the caller adds the line.
struct BadValue {
    std::string what;
};

// A property naming another component, set once every component exists.
struct Reference {
    TComponent* component;
    std::string target;
    // The setter does not know the line, so this starts at 0 and ApplyProperties stamps the line
    // and the property name right after the reference is pushed.
    int line;
    std::string property;
    std::function<void(TComponent* found)> set;  // throws BadValue when found has the wrong class
};

// Every component built is owned by form, and references gather here until BuildLayoutForm
// resolves them.
struct BuildState {
    TForm& form;
    std::vector<Reference> references;
};

using Setter = std::function<void(TComponent& component, const LayoutValue& value, BuildState& state)>;
struct PropertyDef {
    const char* name;
    Setter set;
};
using PropertyTable = std::vector<PropertyDef>;

// Refuses a non-integer value and any integer outside the 32-bit range before narrowing.
int AsInt(const LayoutValue& v) {
    if (v.kind != LayoutValue::Integer || v.integer < INT32_MIN || v.integer > INT32_MAX)
        throw BadValue{"an integer expected"};
    return int(v.integer);
}

// The longest length a layout may give, in its pixels (the screen's): a few pages of the
// tallest paper, Legal (355 mm, 1342 pixels at 96 per inch). Larger sizes made the run draw
// bitmaps and texts of gigabytes.
constexpr int MaxLayoutPixels = 4 * 1342;

// For example, AsLength(-1) throws "a value from 0 to 5368 expected, found -1", because
// MaxLayoutPixels is 4 * 1342.
int AsBounded(const LayoutValue& v, int lowest, int highest) {
    const int n = AsInt(v);
    if (n < lowest || n > highest)
        throw BadValue{"a value from " + std::to_string(lowest) + " to " + std::to_string(highest) + " expected, found " +
                       std::to_string(n)};
    return n;
}

// A width, height or pen width.
int AsLength(const LayoutValue& v) { return AsBounded(v, 0, MaxLayoutPixels); }
// A position, or a font height or size, which are negative by convention to give pixels.
int AsSignedLength(const LayoutValue& v) { return AsBounded(v, -MaxLayoutPixels, MaxLayoutPixels); }

// Only the identifiers True or False are accepted, matched case-insensitively. A quoted string
// "True" is refused.
bool AsBool(const LayoutValue& v) {
    if (v.kind == LayoutValue::Identifier && SameText(v.text, "True"))
        return true;
    if (v.kind == LayoutValue::Identifier && SameText(v.text, "False"))
        return false;
    throw BadValue{"True or False expected"};
}

std::string AsString(const LayoutValue& v) {
    if (v.kind != LayoutValue::String)
        throw BadValue{"a string expected"};
    return v.text;
}

// Returns the index of the matched name, so each names list must follow the order of the enum it
// is cast to. With papers, "ALR_LEGAL" gives 2. On no match, the error lists every allowed name.
template <std::size_t N>
int AsEnum(const LayoutValue& v, const char* const (&names)[N]) {
    if (v.kind == LayoutValue::Identifier)
        for (std::size_t i = 0; i < N; ++i)
            if (SameText(v.text, names[i]))
                return int(i);
    std::string list;
    for (const char* name : names)
        list += std::string(list.empty() ? "" : ", ") + name;
    throw BadValue{"one of " + list + " expected"};
}

// An integer is taken as a raw colour value. An identifier must be one of the listed names,
// compared case-insensitively.
TColor AsColor(const LayoutValue& v) {
    static const std::pair<const char*, TColor> named[] = {
        {"clBlack", clBlack},     {"clMaroon", clMaroon},   {"clGreen", clGreen},     {"clOlive", clOlive},
        {"clNavy", clNavy},       {"clPurple", clPurple},   {"clTeal", clTeal},       {"clGray", clGray},
        {"clSilver", clSilver},   {"clRed", clRed},         {"clLime", clLime},       {"clYellow", clYellow},
        {"clBlue", clBlue},       {"clFuchsia", clFuchsia}, {"clAqua", clAqua},       {"clWhite", clWhite},
        {"clNone", clNone},       {"clBtnFace", clBtnFace}, {"clWindow", clWindow},   {"clWindowText", clWindowText},
        {"clBtnText", clBtnText}, {"clInfoBk", clInfoBk},   {"clGrayText", clGrayText}};
    if (v.kind == LayoutValue::Integer)
        return TColor(std::int32_t(v.integer));
    if (v.kind == LayoutValue::Identifier)
        for (const auto& [name, color] : named)
            if (SameText(v.text, name))
                return color;
    throw BadValue{"a colour expected"};
}

// Each item sets the bit at its index in names: {fsBold, fsUnderline} gives 1 | 4 = 5. An empty
// set gives 0, and an unknown item throws through AsEnum.
TFontStyles AsFontStyles(const LayoutValue& v) {
    if (v.kind != LayoutValue::Set)
        throw BadValue{"a set of font styles expected"};
    static const char* const names[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    TFontStyles styles = 0;
    for (const std::string& item : v.items) {
        // Each item is wrapped as an identifier so that AsEnum's matching and error message apply
        // to it.
        LayoutValue one;
        one.kind = LayoutValue::Identifier;
        one.text = item;
        styles |= TFontStyles(1u << AsEnum(one, names));
    }
    return styles;
}

// The cast is unchecked. It holds because each table is applied only to components made by the
// factory in the same registry entry, or to the form for TForm.
template <class T> T& As(TComponent& c) { return static_cast<T&>(c); }

// A setter for a property of class T.
template <class T> Setter On(std::function<void(T&, const LayoutValue&)> f) {
    // Adapts a typed setter to the common Setter form. Plain properties never need the build
    // state.
    return [f](TComponent& c, const LayoutValue& v, BuildState&) { f(As<T>(c), v); };
}

// Changes one field of a copy of the font and writes the whole font back through SetFont.
template <class T> Setter OnFont(std::function<void(TFont&, const LayoutValue&)> f) {
    return On<T>([f](T& c, const LayoutValue& v) {
        TFont font = c.Font();
        f(font, v);
        c.SetFont(font);
    });
}

// A property that names a component of class Target.
template <class T, class Target> Setter RefersTo(void (*assign)(T&, Target*)) {
    // Only records the target name, because the named component may appear later in the layout.
    // The class check waits until lookup.
    return [assign](TComponent& c, const LayoutValue& v, BuildState& state) {
        if (v.kind != LayoutValue::Identifier)
            throw BadValue{"the name of a component expected"};
        state.references.push_back({&c, v.text, 0, {}, [assign, &c](TComponent* found) {
                                        auto* target = dynamic_cast<Target*>(found);
                                        if (found && !target)
                                            throw BadValue{"\"" + found->Name() + "\" is of the wrong class"};
                                        assign(As<T>(c), target);
                                    }});
    };
}

void Add(PropertyTable& table, const PropertyTable& more) { table.insert(table.end(), more.begin(), more.end()); }

// The base table of every class. It is copied into each table that starts from it.
const PropertyTable& TagProperty() {
    static const PropertyTable t = {{"Tag", On<TComponent>([](TComponent& c, const LayoutValue& v) { c.SetTag(AsInt(v)); })}};
    return t;
}

// Positions may be negative, while sizes run from 0 to MaxLayoutPixels.
template <class T> PropertyTable BoundsProperties() {
    PropertyTable t = TagProperty();
    Add(t, {{"Left", On<T>([](T& c, const LayoutValue& v) { c.SetLeft(AsSignedLength(v)); })},
            {"Top", On<T>([](T& c, const LayoutValue& v) { c.SetTop(AsSignedLength(v)); })},
            {"Width", On<T>([](T& c, const LayoutValue& v) { c.SetWidth(AsLength(v)); })},
            {"Height", On<T>([](T& c, const LayoutValue& v) { c.SetHeight(AsLength(v)); })}});
    return t;
}

template <class T> PropertyTable FontAndColorProperties() {
    return {
        {"Color", On<T>([](T& c, const LayoutValue& v) { c.SetColor(AsColor(v)); })},
        {"Font.Charset", OnFont<T>([](TFont& f, const LayoutValue& v) { f.Charset = std::uint8_t(AsInt(v)); })},
        {"Font.Color", OnFont<T>([](TFont& f, const LayoutValue& v) { f.Color = AsColor(v); })},
        {"Font.Height", OnFont<T>([](TFont& f, const LayoutValue& v) { f.SetHeight(AsSignedLength(v)); })},
        {"Font.Size", OnFont<T>([](TFont& f, const LayoutValue& v) { f.SetSize(AsSignedLength(v)); })},
        {"Font.Name", OnFont<T>([](TFont& f, const LayoutValue& v) { f.Name = AsString(v); })},
        {"Font.Style", OnFont<T>([](TFont& f, const LayoutValue& v) { f.Style = AsFontStyles(v); })},
        {"ParentFont", On<T>([](T& c, const LayoutValue& v) { c.SetParentFont(AsBool(v)); })},
        {"Enabled", On<T>([](T& c, const LayoutValue& v) { c.SetEnabled(AsBool(v)); })},
    };
}

PropertyTable FormProperties() {
    PropertyTable t = BoundsProperties<TForm>();
    Add(t, FontAndColorProperties<TForm>());
    Add(t, {{"Caption", On<TForm>([](TForm& c, const LayoutValue& v) { c.SetCaption(AsString(v)); })}});
    return t;
}

// Properties apply in layout order, and a margin is checked against the paper set so far. So
// LeftMarginMM = 212 placed before Papersize = alr_Legal is tested against A4's 210 and silently
// kept at 0.
PropertyTable ReportProperties() {
    static const char* const orientations[] = {"poPortrait", "poLandscape"};
    static const char* const papers[] = {"alr_A4", "alr_A5", "alr_Legal", "alr_Letter"};
    PropertyTable t = TagProperty();
    Add(t, {{"Orientation", On<TAlReport>([](TAlReport& r, const LayoutValue& v) {
                 r.SetOrientation(TPrinterOrientation(AsEnum(v, orientations)));
             })},
            {"Papersize",
             On<TAlReport>([](TAlReport& r, const LayoutValue& v) { r.SetPapersize(tPapersize(AsEnum(v, papers))); })},
            {"LeftMarginMM", On<TAlReport>([](TAlReport& r, const LayoutValue& v) { r.SetLeftMarginMM(AsInt(v)); })},
            {"RightMarginMM", On<TAlReport>([](TAlReport& r, const LayoutValue& v) { r.SetRightMarginMM(AsInt(v)); })},
            {"ReportTitle", On<TAlReport>([](TAlReport& r, const LayoutValue& v) { r.SetReportTitle(AsString(v)); })}});
    return t;
}

PropertyTable BandProperties() {
    static const char* const aligns[] = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
    static const char* const types[] = {"alr_Title",        "alr_PageHeader", "alr_DetailHeader", "alr_Detail",
                                        "alr_DetailFooter", "alr_PageFooter", "alr_ReportFooter", "alr_NewPage",
                                        "alr_GroupHeader",  "alr_GroupFooter"};
    static const char* const rulers[] = {"alr_none", "alr_cmH", "alr_cmHV", "alr_cmV"};
    static const char* const clips[] = {"cm_Clip", "cm_Expand", "cm_Overwrite"};
    PropertyTable t = BoundsProperties<tAlBand>();
    Add(t, FontAndColorProperties<tAlBand>());
    // Align only records the designed alignment and does not realign the panel, so the band keeps
    // its Left and Top.
    Add(t, {{"Align", On<tAlBand>([](tAlBand& b, const LayoutValue& v) { b.SetLayoutAlign(TAlign(AsEnum(v, aligns))); })},
            {"BandType", On<tAlBand>([](tAlBand& b, const LayoutValue& v) { b.SetBandType(tAlBandType(AsEnum(v, types))); })},
            {"AltColor", On<tAlBand>([](tAlBand& b, const LayoutValue& v) { b.SetAltColor(AsBool(v)); })},
            {"Ruler", On<tAlBand>([](tAlBand& b, const LayoutValue& v) { b.SetRuler(tAlRulerType(AsEnum(v, rulers))); })},
            {"ClipMode", On<tAlBand>([](tAlBand& b, const LayoutValue& v) { b.SetClipMode(tClipMode(AsEnum(v, clips))); })}});
    return t;
}

template <class T> PropertyTable ControlProperties() {
    PropertyTable t = BoundsProperties<T>();
    // The name is matched case-insensitively, so "Visible" also reaches SetPrintVisible, which
    // controls printing.
    Add(t, {{"visible", On<T>([](T& c, const LayoutValue& v) { c.SetPrintVisible(AsBool(v)); })}});
    return t;
}

// System fields pass false because they take no Caption from the layout.
template <class T> PropertyTable LabelProperties(bool withCaption) {
    static const char* const alignments[] = {"taLeftJustify", "taRightJustify", "taCenter"};
    PropertyTable t = ControlProperties<T>();
    Add(t, FontAndColorProperties<T>());
    Add(t, {{"Alignment", On<T>([](T& l, const LayoutValue& v) { l.SetAlignment(TAlignment(AsEnum(v, alignments))); })},
            {"AutoSize", On<T>([](T& l, const LayoutValue& v) { l.SetAutoSize(AsBool(v)); })},
            {"Transparent", On<T>([](T& l, const LayoutValue& v) { l.SetTransparent(AsBool(v)); })},
            {"WordWrap", On<T>([](T& l, const LayoutValue& v) { l.SetWordWrap(AsBool(v)); })}});
    if (withCaption)
        Add(t, {{"Caption", On<T>([](T& l, const LayoutValue& v) { l.SetCaption(AsString(v)); })}});
    return t;
}

PropertyTable SysFieldProperties() {
    static const char* const kinds[] = {"alr_Time",    "alr_Date",  "alr_DateTime", "alr_PageNum",
                                        "alr_Counter", "alr_Count", "alr_FormName"};
    PropertyTable t = LabelProperties<TAlSysField>(false);
    Add(t, {{"DataType",
             On<TAlSysField>([](TAlSysField& f, const LayoutValue& v) { f.SetDataType(tAlSysDataType(AsEnum(v, kinds))); })}});
    return t;
}

PropertyTable ShapeProperties() {
    static const char* const shapes[] = {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"};
    static const char* const brushes[] = {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
                                          "bsCross", "bsDiagCross"};
    static const char* const pens[] = {"psSolid", "psDashDot", "psClear"};
    PropertyTable t = ControlProperties<TAlShape>();
    Add(t, {{"Shape", On<TAlShape>([](TAlShape& s, const LayoutValue& v) { s.SetShape(TShapeType(AsEnum(v, shapes))); })},
            {"Brush.Color", On<TAlShape>([](TAlShape& s, const LayoutValue& v) { s.Brush.Color = AsColor(v); })},
            {"Brush.Style", On<TAlShape>([](TAlShape& s, const LayoutValue& v) { s.Brush.Style = TBrushStyle(AsEnum(v, brushes)); })},
            {"Pen.Color", On<TAlShape>([](TAlShape& s, const LayoutValue& v) { s.Pen.Color = AsColor(v); })},
            {"Pen.Style", On<TAlShape>([](TAlShape& s, const LayoutValue& v) { s.Pen.Style = TPenStyle(AsEnum(v, pens)); })},
            {"Pen.Width", On<TAlShape>([](TAlShape& s, const LayoutValue& v) { s.Pen.Width = AsLength(v); })}});
    return t;
}

// Picture data: the length of the graphic's class name, the name, then the graphic's own data;
// a bitmap's is its file size (4 bytes, little-endian) and the file.
void ReadPictureData(tAlImage& image, const LayoutValue& v) {
    if (v.kind != LayoutValue::Binary || v.bytes.empty())
        throw BadValue{"binary picture data expected"};
    const std::size_t nameLength = v.bytes[0];
    // Makes sure the name and the 4-byte size field lie within the data before either is read.
    if (v.bytes.size() < 1 + nameLength + 4)
        throw BadValue{"picture data cut short"};
    const std::string className(v.bytes.begin() + 1, v.bytes.begin() + 1 + std::ptrdiff_t(nameLength));
    if (!SameText(className, "TBitmap"))
        throw BadValue{"picture class \"" + className + "\" is not known: only TBitmap"};
    const std::uint8_t* size = v.bytes.data() + 1 + nameLength;
    const std::size_t fileSize = std::size_t(size[0]) | std::size_t(size[1]) << 8 | std::size_t(size[2]) << 16 |
                                 std::size_t(size[3]) << 24;
    const std::uint8_t* file = size + 4;
    // The declared size must equal the bytes that remain, so trailing or missing bytes are
    // refused.
    if (fileSize != v.bytes.size() - (1 + nameLength + 4))
        throw BadValue{"picture data size does not match"};
    // fromRawData does not copy, which works because v.bytes outlives data, buffer and reader
    // within this call.
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(file), qsizetype(fileSize));
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "BMP");
    // Takes the dimensions from the header before read decodes any pixels, so an oversized bitmap
    // is refused before its memory is allocated.
    const QSize dimensions = reader.size();
    if (dimensions.width() > MaxLayoutPixels || dimensions.height() > MaxLayoutPixels)
        throw BadValue{"a bitmap of at most " + std::to_string(MaxLayoutPixels) + " x " +
                       std::to_string(MaxLayoutPixels) + " pixels expected"};
    QImage picture;
    if (!reader.read(&picture))
        throw BadValue{"picture data hold no readable bitmap"};
    auto bitmap = std::make_unique<TBitmap>();
    // The bitmap becomes the image's graphic only after every check has passed. A failure leaves
    // the previous picture in place.
    bitmap->Assign(picture);
    image.Picture().SetGraphic(std::move(bitmap));
}

PropertyTable ImageProperties() {
    PropertyTable t = ControlProperties<tAlImage>();
    Add(t, {{"AutoSize", On<tAlImage>([](tAlImage& i, const LayoutValue& v) { i.SetAutoSize(AsBool(v)); })},
            {"Center", On<tAlImage>([](tAlImage& i, const LayoutValue& v) { i.SetCenter(AsBool(v)); })},
            {"Stretch", On<tAlImage>([](tAlImage& i, const LayoutValue& v) { i.SetStretch(AsBool(v)); })},
            {"Picture.Data", On<tAlImage>(ReadPictureData)}});
    return t;
}

PropertyTable DetailLinkProperties() {
    PropertyTable t = TagProperty();
    // GroupBand goes through SetGroupBand so that the band's Link points back at the link, which
    // GroupLinkCheck relies on.
    Add(t, {{"GroupHeader", RefersTo<TAlDetailLink, tAlBand>([](TAlDetailLink& l, tAlBand* b) { l.GroupHeader = b; })},
            {"GroupFooter", RefersTo<TAlDetailLink, tAlBand>([](TAlDetailLink& l, tAlBand* b) { l.GroupFooter = b; })},
            {"GroupBand", RefersTo<TAlDetailLink, tAlBand>([](TAlDetailLink& l, tAlBand* b) { l.SetGroupBand(b); })},
            {"DataSource", RefersTo<TAlDetailLink, TAlField>([](TAlDetailLink& l, TAlField* f) { l.DataSource = f; })}});
    return t;
}

struct LayoutClass {
    const char* name;
    // A null factory marks the class that may only be the outermost object.
    std::function<TComponent*(TComponent* owner)> create;  // nullptr for the form
    PropertyTable properties;
};

// Built once on first use. Both the factories and the tables are shared by every build.
const std::vector<LayoutClass>& Registry() {
    static const std::vector<LayoutClass> classes = {
        {"TForm", nullptr, FormProperties()},
        {"TAlReport", [](TComponent* o) { return new TAlReport(o); }, ReportProperties()},
        {"tAlBand", [](TComponent* o) { return new tAlBand(o); }, BandProperties()},
        {"TAlField", [](TComponent* o) { return new TAlField(o); }, LabelProperties<TAlField>(true)},
        {"TAlLabel", [](TComponent* o) { return new TAlLabel(o); }, LabelProperties<TAlLabel>(true)},
        {"TAlSysField", [](TComponent* o) { return new TAlSysField(o); }, SysFieldProperties()},
        {"TAlShape", [](TComponent* o) { return new TAlShape(o); }, ShapeProperties()},
        {"tAlImage", [](TComponent* o) { return new tAlImage(o); }, ImageProperties()},
        {"TAlDetailLink", [](TComponent* o) { return new TAlDetailLink(o); }, DetailLinkProperties()},
    };
    return classes;
}

// Compares names case-insensitively and returns the first match.
const LayoutClass* FindClass(std::string_view name) {
    for (const LayoutClass& c : Registry())
        if (SameText(c.name, name))
            return &c;
    return nullptr;
}

// Lookup does not stop at the first match, so when a table holds a name twice, the last entry
// wins. An unknown property, or a BadValue from a setter, becomes ELayoutError at the property's
// line.
void ApplyProperties(const LayoutObject& object, const LayoutClass& cls, TComponent& component, BuildState& state) {
    for (const LayoutProperty& property : object.properties) {
        const PropertyDef* def = nullptr;
        for (const PropertyDef& d : cls.properties)
            if (SameText(d.name, property.name))
                def = &d;
        if (!def)
            throw ELayoutError(property.line,
                               std::string("unknown property \"") + property.name + "\" of " + cls.name);
        // Counting the references beforehand tells whether this setter recorded one, which
        // RefersTo does exactly once.
        const std::size_t references = state.references.size();
        try {
            def->set(component, property.value, state);
        } catch (const BadValue& bad) {
            throw ELayoutError(property.line, "\"" + property.name + "\": " + bad.what);
        }
        if (state.references.size() > references) {
            state.references.back().line = property.line;
            state.references.back().property = property.name;
        }
    }
}

// Walks the tree depth-first in layout order. Every component is owned by the form, while parent
// is the nearest enclosing windowed control, or nullptr when there is none.
void BuildChildren(const LayoutObject& object, TWinControl* parent, BuildState& state) {
    for (const LayoutObject& child : object.children) {
        const LayoutClass* cls = FindClass(child.className);
        if (!cls)
            throw ELayoutError(child.line, "unknown class \"" + child.className + "\"");
        if (!cls->create)
            throw ELayoutError(child.line, "a form cannot be placed inside another object");
        // Names must be unique across the whole form, since references are looked up there.
        // Unnamed components skip this check.
        if (!child.name.empty() && state.form.FindComponent(child.name))
            throw ELayoutError(child.line, "a component named \"" + child.name + "\" already exists");
        // Owning everything by the form lets FindComponent reach nested components and lets
        // GroupLinkCheck see every band.
        TComponent* component = cls->create(&state.form);
        component->SetName(child.name);
        auto* control = dynamic_cast<TControl*>(component);
        if (control) {
            // A control whose enclosing object is not a windowed control has no parent to go to,
            // and that is an error.
            if (!parent)
                throw ELayoutError(child.line, "\"" + child.name + "\" cannot be placed inside a control that holds no controls");
            try {
                // A band placed under anything but the form throws here, and the message gets the
                // line added.
                control->SetParent(parent);
            } catch (const Exception& e) {
                throw ELayoutError(child.line, "\"" + child.name + "\": " + e.Message());
            }
        }
        if (auto* image = dynamic_cast<tAlImage*>(component))
            image->Loading = true;
        ApplyProperties(child, *cls, *component, state);
        // Components that are no control leave the nesting as it was.
        TWinControl* childParent = control ? dynamic_cast<TWinControl*>(control) : parent;
        BuildChildren(child, childParent, state);
    }
}

// The most bands that one drawing of a band may print through group links; a header or footer
// shared along a chain of links doubles the count at every step.
constexpr int MaxLinkedBands = 64;

// Where the layout names a link's group header or footer.
struct LinkEnd {
    TAlDetailLink* link;
    tAlBand* band;
    std::string property;
    int line;
};

// Refuses group links that would make a band print itself again: a header or footer that is the
// link's own band, links that lead back to a band, and chains that print too many bands.
class GroupLinkCheck {
public:
    // Runs after references are resolved, so each link's header, footer and group band are already
    // set. Only GroupHeader and GroupFooter references count.
    explicit GroupLinkCheck(const BuildState& state) {
        for (const Reference& r : state.references) {
            auto* link = dynamic_cast<TAlDetailLink*>(r.component);
            const bool header = SameText(r.property, "GroupHeader");
            if (!link || (!header && !SameText(r.property, "GroupFooter")))
                continue;
            tAlBand* band = header ? link->GroupHeader : link->GroupFooter;
            if (!band)
                continue;
            // A header or footer that is the link's own group band would print itself straight
            // away.
            if (band == link->GroupBand())
                throw ELayoutError(r.line, "\"" + r.property + "\" of \"" + link->Name() + "\" is its own GroupBand \"" +
                                               band->Name() + "\"");
            ends_.push_back({link, band, r.property, r.line});
        }
    }

    // Walks every band on the form. The memo means each band's count is worked out once.
    void CheckBands(TForm& form) {
        for (int i = 0; i < form.ComponentCount(); ++i)
            if (auto* band = dynamic_cast<tAlBand*>(form.Components(i)))
                Walk(band);
    }

private:
    // The bands that one drawing of band prints, itself included.
    int Walk(tAlBand* band) {
        // A finished band returns its stored count. An entry of 0 means the band is still being
        // walked.
        if (const auto known = printed_.find(band); known != printed_.end())
            return known->second;
        printed_[band] = 0;
        // The count is 1 for the band plus the counts of the headers and footers of its link. A
        // band whose link has a header and a footer that print nothing more gives 3.
        int count = 1;
        for (const LinkEnd& end : ends_) {
            if (end.link != band->Link)
                continue;
            // Reaching a band that is still being walked means the links form a loop back to it.
            if (printed_.contains(end.band) && printed_[end.band] == 0)
                throw ELayoutError(end.line, "\"" + end.property + "\" of \"" + end.link->Name() +
                                                 "\" leads back to the band \"" + end.band->Name() + "\"");
            count += Walk(end.band);
            // Checked after each addition, so a chain that doubles at every shared step fails at
            // its first excess.
            if (count > MaxLinkedBands)
                throw ELayoutError(end.line, "the group links of \"" + band->Name() + "\" print more than " +
                                                 std::to_string(MaxLinkedBands) + " bands");
        }
        printed_[band] = count;
        return count;
    }

    std::vector<LinkEnd> ends_;
    std::map<tAlBand*, int> printed_;  // 0 while the band's links are being walked
};

}  // namespace

bool IsLayoutClass(std::string_view className) { return FindClass(className) != nullptr; }

// The steps run in order. Apply the form's properties, build the children, resolve references once
// all names exist, check group links on the resolved fields, then finish components.
void BuildLayoutForm(const LayoutObject& root, TForm& form) {
    const LayoutClass* cls = FindClass(root.className);
    if (!cls)
        throw ELayoutError(root.line, "unknown class \"" + root.className + "\"");
    // Only the class without a factory, TForm, may be outermost.
    if (cls->create)
        throw ELayoutError(root.line, "the outermost object must be a form (TForm), not " + root.className);
    form.SetName(root.name);
    BuildState state{form, {}};
    ApplyProperties(root, *cls, form, state);
    BuildChildren(root, &form, state);
    for (const Reference& reference : state.references) {
        TComponent* found = form.FindComponent(reference.target);
        // Targets are looked up by name on the form. A missing name fails at the line of the
        // referring property.
        if (!found)
            throw ELayoutError(reference.line, "no component is named \"" + reference.target + "\"");
        try {
            reference.set(found);
        } catch (const BadValue& bad) {
            throw ELayoutError(reference.line, bad.what);
        }
    }
    GroupLinkCheck(state).CheckBands(form);
    // The finishing pass runs only after references and link checks succeed: system fields get
    // Loaded, and images leave loading.
    for (int i = 0; i < form.ComponentCount(); ++i) {
        if (auto* sys = dynamic_cast<TAlSysField*>(form.Components(i)))
            sys->Loaded();
        if (auto* image = dynamic_cast<tAlImage*>(form.Components(i)))
            image->Loading = false;
    }
}
