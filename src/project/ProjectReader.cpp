#include "project/ProjectReader.h"

#include "errors/QuorbelError.h"
#include "pascal/PascalSyntax.h"
#include "project/TextStream.h"
#include "project/ValueReading.h"

#include <QSet>

#include <nlohmann/json.hpp>

#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kInvalidTypeCast = u"Ungültige Typumwandlung"_s;
constexpr std::size_t kMaxDepth = 512;

// Entries repeat few data types and method kinds: one shared copy of each keeps a large project
// small in memory.
class TSharedTexts {
public:
    QString Shared(QString text) {
        const auto found = FTexts.constFind(text);
        if (found != FTexts.cend())
            return *found;
        if (FTexts.size() < kMaxTexts)
            FTexts.insert(text);
        return text;
    }

private:
    static constexpr qsizetype kMaxTexts = 4096;
    QSet<QString> FTexts;
};

// The first fault met while reading one of the two entry lists.
struct TFault {
    bool NotAProject = false;
    QString Message;
    bool IsSet() const { return NotAProject || !Message.isEmpty(); }
};

enum class TFrame { RootObject, Skipped, PropertyList, MethodList, PropertyObject, MethodObject };
enum class TRootMember { Other, Description, Properties, Methods, ClassHeading };

// Six members every property has, then the clauses beside read and write, whether it is a
// class property and its attributes, which a property has only where it uses them.
constexpr std::array<const char*, 11> kPropertyMembers = {
    "Name",  "DataType",   "ReadIdentifier",    "WriteIdentifier", "Visibility", "IsInherited",
    "Index", "Specifiers", "IsDefaultProperty", "IsClassProperty", "Attributes"};
constexpr std::size_t kRequiredPropertyMembers = 6;
constexpr std::array<const char*, 4> kMethodMembers = {"FullDeclaration", "MethodType",
                                                       "Visibility", "IsInherited"};

// Collects the project content from the parser's events. Errors are only recorded here:
// whether the text is JSON at all decides first, so they are reported once parsing is done.
class TProjectSax final : public nlohmann::json_sax<nlohmann::json> {
public:
    TProjectContent Content;
    bool RootIsArray = false;
    TFault PropertiesFault;
    TFault MethodsFault;

    bool null() override { return Scalar(u"null"_s); }
    bool boolean(bool value) override { return Scalar(value ? u"true"_s : u"false"_s); }
    bool number_integer(number_integer_t value) override { return Scalar(QString::number(value)); }
    bool number_unsigned(number_unsigned_t value) override {
        return Scalar(QString::number(value));
    }
    bool number_float(number_float_t value, const string_t&) override {
        return Scalar(NumberText(value));
    }
    bool string(string_t& value) override {
        return Scalar(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return StartContainer(true); }
    bool start_array(std::size_t) override { return StartContainer(false); }
    bool end_object() override { return EndContainer(); }
    bool end_array() override { return EndContainer(); }

    bool key(string_t& name) override {
        switch (FStack.back()) {
        case TFrame::RootObject:
            FPendingRoot = RootMemberNamed(name);
            break;
        case TFrame::PropertyObject:
            FPendingSlot = SlotNamed(kPropertyMembers, name);
            break;
        case TFrame::MethodObject:
            FPendingSlot = SlotNamed(kMethodMembers, name);
            break;
        default:
            break;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    TRootMember RootMemberNamed(const string_t& name) {
        // Of two members with the same name the first counts.
        const auto claim = [](bool& seen, TRootMember member) {
            if (seen)
                return TRootMember::Other;
            seen = true;
            return member;
        };
        if (name == "Description")
            return claim(FSeenDescription, TRootMember::Description);
        if (name == "Properties")
            return claim(FSeenProperties, TRootMember::Properties);
        if (name == "Methods")
            return claim(FSeenMethods, TRootMember::Methods);
        if (name == "ClassHeading")
            return claim(FSeenClassHeading, TRootMember::ClassHeading);
        return TRootMember::Other;
    }

    template <std::size_t N>
    int SlotNamed(const std::array<const char*, N>& names, const string_t& name) const {
        for (std::size_t i = 0; i < N; ++i) {
            if (name == names[i])
                return FSlots[i] ? -1 : static_cast<int>(i);
        }
        return -1;
    }

    // A value that is not an object or array; false stops parsing as not a project.
    bool Scalar(const QString& text) {
        if (FStack.empty())
            return false; // a lone value is not a project
        switch (FStack.back()) {
        case TFrame::RootObject:
            if (FPendingRoot == TRootMember::Description)
                Content.Description = text;
            else if (FPendingRoot == TRootMember::ClassHeading)
                Content.ClassHeading = text;
            else if (FPendingRoot != TRootMember::Other)
                SetFault(FPendingRoot, kInvalidTypeCast);
            break;
        case TFrame::PropertyList:
        case TFrame::MethodList:
            SetFault(ListMember(), kInvalidTypeCast);
            break;
        case TFrame::PropertyObject:
        case TFrame::MethodObject:
            if (FPendingSlot >= 0)
                FSlots[static_cast<std::size_t>(FPendingSlot)] = text;
            break;
        case TFrame::Skipped:
            break;
        }
        return true;
    }

    bool StartContainer(bool isObject) {
        if (FStack.size() >= kMaxDepth)
            return false;
        if (FStack.empty()) {
            RootIsArray = !isObject;
            FStack.push_back(isObject ? TFrame::RootObject : TFrame::Skipped);
            return true;
        }
        TFrame frame = TFrame::Skipped;
        switch (FStack.back()) {
        case TFrame::RootObject:
            if (FPendingRoot == TRootMember::Description) {
                Content.Description = QString(); // an object or array has the empty text
            } else if (FPendingRoot == TRootMember::ClassHeading) {
                // A heading that is no text is none.
            } else if (FPendingRoot != TRootMember::Other) {
                if (!isObject)
                    frame = FPendingRoot == TRootMember::Properties ? TFrame::PropertyList
                                                                    : TFrame::MethodList;
                else
                    SetFault(FPendingRoot, kInvalidTypeCast);
            }
            break;
        case TFrame::PropertyList:
        case TFrame::MethodList:
            if (isObject) {
                frame = FStack.back() == TFrame::PropertyList ? TFrame::PropertyObject
                                                              : TFrame::MethodObject;
                FSlots = {};
                FPendingSlot = -1;
            } else {
                SetFault(ListMember(), kInvalidTypeCast);
            }
            break;
        case TFrame::PropertyObject:
        case TFrame::MethodObject:
            if (FPendingSlot >= 0)
                FSlots[static_cast<std::size_t>(FPendingSlot)] = QString();
            break;
        case TFrame::Skipped:
            break;
        }
        FStack.push_back(frame);
        return true;
    }

    bool EndContainer() {
        const TFrame frame = FStack.back();
        FStack.pop_back();
        if (frame == TFrame::PropertyObject)
            FinishProperty();
        else if (frame == TFrame::MethodObject)
            FinishMethod();
        return true;
    }

    TRootMember ListMember() const {
        return FStack.back() == TFrame::PropertyList ? TRootMember::Properties
                                                     : TRootMember::Methods;
    }

    TFault& FaultOf(TRootMember member) {
        return member == TRootMember::Properties ? PropertiesFault : MethodsFault;
    }

    // The first fault of a list stops its reading; later faults of that list do not count.
    void SetFault(TRootMember member, const QString& message, bool notAProject = false) {
        TFault& fault = FaultOf(member);
        if (fault.IsSet())
            return;
        fault.NotAProject = notAProject;
        fault.Message = message;
    }

    // Reads the collected members as the list's next entry; a missing member makes the
    // file not a project.
    template <std::size_t N>
    bool ReadSlots(TRootMember member, std::size_t visibilitySlot, TVisibility& visibility,
                   bool& isInherited) {
        if (FaultOf(member).IsSet())
            return false;
        for (std::size_t i = 0; i < N; ++i) {
            if (!FSlots[i]) {
                SetFault(member, {}, true);
                return false;
            }
        }
        const QString& visibilityText = *FSlots[visibilitySlot];
        const auto number = ReadInteger(visibilityText);
        if (!number) {
            SetFault(member, u"'%1' ist kein gültiger Integerwert"_s.arg(visibilityText));
            return false;
        }
        const QString& inheritedText = *FSlots[visibilitySlot + 1];
        const auto flag = ReadBoolean(inheritedText);
        if (!flag) {
            SetFault(member, u"'%1' ist kein gültiger boolescher Wert"_s.arg(inheritedText));
            return false;
        }
        visibility = static_cast<TVisibility>(static_cast<quint32>(*number) & 0xFF);
        isInherited = *flag;
        return true;
    }

    void FinishProperty() {
        TPropertyInfo entry;
        if (!ReadSlots<kRequiredPropertyMembers>(TRootMember::Properties, 4, entry.Visibility,
                                                 entry.IsInherited))
            return;
        for (const auto& [slot, flag] : {std::pair{std::size_t{8}, &entry.IsDefaultProperty},
                                         std::pair{std::size_t{9}, &entry.IsClassProperty}}) {
            if (!FSlots[slot])
                continue;
            const auto value = ReadBoolean(*FSlots[slot]);
            if (!value) {
                SetFault(TRootMember::Properties,
                         u"'%1' ist kein gültiger boolescher Wert"_s.arg(*FSlots[slot]));
                return;
            }
            *flag = *value;
        }
        entry.Name = std::move(*FSlots[0]);
        entry.DataType = FSharedTexts.Shared(std::move(*FSlots[1]));
        entry.ReadIdentifier = std::move(*FSlots[2]);
        entry.WriteIdentifier = std::move(*FSlots[3]);
        entry.Index = FSlots[6].value_or(QString());
        entry.Specifiers = FSlots[7].value_or(QString());
        entry.Attributes = FSlots[10].value_or(QString());
        Content.Properties.append(std::move(entry));
    }

    void FinishMethod() {
        TMethodInfo entry;
        if (!ReadSlots<kMethodMembers.size()>(TRootMember::Methods, 2, entry.Visibility,
                                              entry.IsInherited))
            return;
        entry.FullDeclaration = std::move(*FSlots[0]);
        entry.MethodType = FSharedTexts.Shared(std::move(*FSlots[1]));
        Content.Methods.append(std::move(entry));
    }

    std::vector<TFrame> FStack;
    TRootMember FPendingRoot = TRootMember::Other;
    int FPendingSlot = -1;
    std::array<std::optional<QString>, kPropertyMembers.size()> FSlots;
    TSharedTexts FSharedTexts;
    bool FSeenDescription = false;
    bool FSeenProperties = false;
    bool FSeenMethods = false;
    bool FSeenClassHeading = false;
};

// An entry that nests deeper than any code is refused as the file is read, before a reader of
// declarations would have to follow it.
void CheckNesting(const TProjectContent& content) {
    const auto check = [](const QString& kind, qsizetype number, const QString& text) {
        if (TooDeepBracketAt(text) < 0)
            return;
        constexpr qsizetype kShownText = 60;
        throw TQuorbelError(
            u"Die Projektdatei wurde nicht geladen: %1 Nr. %2 enthält Klammern, die tiefer "
            u"verschachtelt sind, als Quorbel liest (mehr als %3 Ebenen): %4"_s.arg(kind)
                .arg(number)
                .arg(kDeepestNesting)
                .arg(text.size() > kShownText ? text.left(kShownText) + u'…' : text));
    };
    for (qsizetype i = 0; i < content.Properties.size(); ++i) {
        const TPropertyInfo& p = content.Properties.at(i);
        for (const QString* text :
             {&p.Name, &p.DataType, &p.ReadIdentifier, &p.WriteIdentifier, &p.Index, &p.Specifiers})
            check(u"Property"_s, i + 1, *text);
    }
    for (qsizetype i = 0; i < content.Methods.size(); ++i)
        check(u"Methode"_s, i + 1, content.Methods.at(i).FullDeclaration);
}

} // namespace

std::optional<TProjectContent> ParseProject(QIODevice& device) {
    TTextStream text(device);
    const bool secondMark = text.StartsWithByteOrderMark();
    TProjectSax sax;
    const bool parsed =
        !secondMark && nlohmann::json::sax_parse(TTextStreamIterator(text), TTextStreamIterator(),
                                                 &sax, nlohmann::json::input_format_t::json, true);
    // Bytes that are not UTF-8 anywhere in the file make it unreadable, whatever came before.
    if (!text.ReadRestAndCheck())
        throw TQuorbelError(
            u"Keine Zuordnung für Unicode-Zeichen in der Multibyte-Zielcodeseite vorhanden"_s);
    if (!parsed)
        return std::nullopt;

    if (sax.RootIsArray)
        throw TQuorbelError(kInvalidTypeCast);
    for (const TFault* fault : {&sax.PropertiesFault, &sax.MethodsFault}) {
        if (fault->NotAProject)
            return std::nullopt;
        if (!fault->Message.isEmpty())
            throw TQuorbelError(fault->Message);
    }
    CheckNesting(sax.Content);
    return std::move(sax.Content);
}
