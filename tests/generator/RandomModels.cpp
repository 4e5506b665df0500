#include "RandomModels.h"

#include "entries/EntryRules.h"

#include <QRandomGenerator>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Built-in types that a published property may have, and class types.
const QStringList kSimpleTypes = {u"Integer"_s, u"Cardinal"_s,  u"Int64"_s,    u"Byte"_s,
                                  u"Word"_s,    u"Boolean"_s,   u"Char"_s,     u"string"_s,
                                  u"Double"_s,  u"Single"_s,    u"Currency"_s, u"TDateTime"_s,
                                  u"Variant"_s, u"OleVariant"_s};
// Generic collections bring System.Generics.Collections into the uses clause.
const QStringList kClassTypes = {u"TObject"_s, u"TComponent"_s, u"TList<Integer>"_s,
                                 u"TDictionary<string, TObject>"_s};
// Types that "<>" cannot compare: events (method pointers) and records without operators; and
// TPoint, a record that declares them. A record may not be published.
const QStringList kEventTypes = {u"TNotifyEvent"_s, u"TIdServerThreadEvent"_s};
const QStringList kRecordTypes = {u"TPoint"_s, u"TBCD"_s, u"TCastleColor"_s, u"TValue"_s};
const QStringList kWords = {u"Count"_s, u"Value"_s, u"Item"_s,  u"Data"_s, u"Size"_s,
                            u"Flag"_s,  u"Text"_s,  u"Color"_s, u"Mode"_s, u"Title"_s,
                            u"Name"_s,  u"Speed"_s, u"Result"_s};
const QStringList kReservedNames = {u"Type"_s, u"Begin"_s, u"End"_s, u"Label"_s, u"Object"_s};
const QStringList kVerbs = {u"Run"_s,  u"Calc"_s,  u"Reset"_s, u"Apply"_s,
                            u"Draw"_s, u"Check"_s, u"Clear"_s, u"Fetch"_s};

// Ancestors a class may name, each with methods of its own or of its ancestors that a class
// may override, each at most once.
struct TAncestor {
    QString ancestry;
    QStringList overrides;
    // The class's name begins with this letter: E for an exception class.
    QString prefix = u"T"_s;
};
const QStringList kObjectOverrides = {
    u"destructor Destroy; override;"_s,
    u"procedure AfterConstruction; override;"_s,
    u"function Equals(Obj: TObject): Boolean; override;"_s,
    u"function ToString: string; override;"_s,
};
const QStringList kPersistentOverrides =
    kObjectOverrides + QStringList{
                           u"procedure Assign(Source: TPersistent); override;"_s,
                           u"procedure AssignTo(Dest: TPersistent); override;"_s,
                           u"function GetNamePath: string; override;"_s,
                       };
const QList<TAncestor> kAncestors = {
    {u"TComponent"_s,
     kPersistentOverrides +
         QStringList{
             u"constructor Create(AOwner: TComponent); override;"_s,
             u"procedure Loaded; override; // ruft inherited auf"_s,
             u"procedure Notification(AComponent: TComponent; Operation: TOperation); override;"_s,
             u"function GetChildOwner: TComponent; override;"_s,
             u"procedure GetChildren(Proc: TGetChildProc; Root: TComponent); override;"_s,
         }},
    {u"TPersistent"_s, kPersistentOverrides},
    // Classes without run-time type information: published members need {$M+}.
    {u"TInterfacedObject, IInterface"_s, kObjectOverrides},
    {u"TObject"_s, kObjectOverrides},
    {u"Exception"_s, kObjectOverrides, u"E"_s},
    {u"TObjectList<TObject>"_s, kObjectOverrides},
    // Get and GetCount are abstract in TStrings: their overrides must not call it.
    {u"TStrings"_s, kPersistentOverrides +
                        QStringList{
                            u"function Get(Index: Integer): string; override;"_s,
                            u"function GetCount: Integer; override;"_s,
                        }},
};

class TModelBuilder {
public:
    explicit TModelBuilder(quint32 seed) : FRandom(seed) {}

    TRandomModel Build(const QString& unitName) {
        TRandomModel model;
        model.unitName = unitName;
        const TAncestor& ancestor = kAncestors.at(OneIn(2) ? 0 : Below(kAncestors.size()));
        model.heading.Name =
            ancestor.prefix + Pick(kWords) + Pick(kVerbs) + QString::number(Below(100));
        FClassName = model.heading.Name;
        model.heading.Ancestry = ancestor.ancestry;
        model.description = Description();

        const int propertyCount = Below(8);
        for (int i = 0; i < propertyCount; ++i)
            AddProperty(model);
        const int methodCount = Below(10);
        for (int i = 0; i < methodCount; ++i)
            OneIn(6) ? AddGenericMethod(model) : AddMethods(model);
        if (OneIn(4))
            AddDefaultMember(model);
        for (const QString& declaration : ancestor.overrides) {
            if (Below(4) == 0)
                AddMethodText(model, declaration, NonPublished());
        }
        return model;
    }

private:
    static constexpr auto vPublic = TVisibility::vPublic;

    int Below(int n) { return static_cast<int>(FRandom.bounded(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    const QString& Pick(const QStringList& list) { return list.at(Below(list.size())); }

    // Mostly the four sections; now and then a value only a project file can bring.
    TVisibility AnyVisibility() {
        return static_cast<TVisibility>(OneIn(12) ? 4 + Below(252) : Below(4));
    }
    // Overloaded, static and constructed methods may not be published.
    TVisibility NonPublished() {
        return static_cast<TVisibility>(OneIn(12) ? 4 + Below(252) : Below(3));
    }

    // Pascal names are case-insensitive: no two members may share one, in any letter case.
    QString UniqueName(const QStringList& words) {
        for (;;) {
            // Now and then a reserved word, which "&" lets name a member.
            QString name = OneIn(15) ? u"&"_s + Pick(kReservedNames) : Pick(words);
            if (OneIn(2))
                name += QString::number(Below(1000));
            if (OneIn(4))
                name += u"_x"_s;
            if (OneIn(5))
                name = OneIn(2) ? name.toUpper() : name.toLower();
            // A property also claims its field and its accessors.
            const QString key = (name.startsWith(u'&') ? name.mid(1) : name).toLower();
            if (!FUsed.contains(key) && !FUsed.contains(u"f"_s + key) &&
                !FUsed.contains(u"get"_s + key) && !FUsed.contains(u"set"_s + key)) {
                FUsed.insert(key);
                return name;
            }
        }
    }

    QString AnyType() {
        const int kind = Below(10);
        if (kind < 7)
            return CaseVariant(Pick(kSimpleTypes));
        if (kind < 9)
            return Pick(kClassTypes);
        return FClassName;
    }
    QString CaseVariant(const QString& word) { return OneIn(6) ? word.toLower() : word; }
    QString Blanks() { return QString(Below(3), u' '); }
    // Between two words: mostly one blank, now and then a run of blanks and tabs.
    QString Separator() { return OneIn(4) ? Pick({u"  "_s, u"\t"_s, u" \t "_s}) : u" "_s; }
    // Attributes, which Delphi allows before a method declaration.
    QString Attributes() {
        if (!OneIn(8))
            return {};
        return Pick(
            {u"[Test] "_s, u"[TestCase('a;b', '1]')]"_s + Separator(), u"[Weak][Ignore] "_s});
    }

    // A property in one of the forms Delphi declares it, now and then with an accessor the
    // user declares as a method of its own.
    void AddProperty(TRandomModel& model) {
        const QString name = UniqueName(kWords);
        const QString bare = name.startsWith(u'&') ? name.mid(1) : name;
        for (const QString& prefix : {u"f"_s, u"get"_s, u"set"_s})
            FUsed.insert(prefix + bare.toLower());
        FUsed.insert(u"is"_s + bare.toLower() + u"stored"_s);
        const int kind = Below(10);
        const QString type = kind < 7   ? AnyType()
                             : kind < 9 ? Pick(kEventTypes)
                                        : Pick(kRecordTypes);
        // A class property is never published, and its accessors are static class methods.
        const bool isClass = OneIn(8);
        const TVisibility visibility =
            kRecordTypes.contains(type) || isClass ? NonPublished() : AnyVisibility();
        const QString methodClass = isClass ? u"class "_s : QString();
        const QString methodStatic = isClass ? u" static;"_s : QString();
        const bool isArray = OneIn(4);
        const QString index = isArray ? IndexParameters() : QString();
        const QString getter = u"Get"_s + bare;
        const QString setter = u"Set"_s + bare;
        QString clauses;
        bool readsThroughGetter = isArray;
        bool writesThroughSetter = true;
        switch (Below(isArray ? 3 : 7)) {
        case 0: // the short form: a field and a setter, or accessors for an array
            break;
        case 1: // read-only
            readsThroughGetter = isArray || OneIn(2);
            writesThroughSetter = false;
            clauses = u" read "_s + (readsThroughGetter ? getter : u"F"_s + bare);
            break;
        case 2: // both accessors named
            readsThroughGetter = isArray || OneIn(2);
            clauses =
                u" read "_s + (readsThroughGetter ? getter : u"F"_s + bare) + u" write "_s + setter;
            break;
        case 3: // field-written
            writesThroughSetter = false;
            clauses = u" read F"_s + bare + u" write F"_s + bare;
            break;
        case 4: // a getter and a field
            readsThroughGetter = true;
            writesThroughSetter = false;
            clauses = u" read "_s + getter + u" write F"_s + bare;
            break;
        case 5: // write-only
            clauses = u" write "_s + setter;
            break;
        default: // the short form
            break;
        }
        // Now and then the clauses beside read and write: an index handed to the accessors,
        // storage clauses on an ordinal type, the class's one default array property.
        QString indexSpecifier;
        if (!isArray && clauses.isEmpty() && OneIn(6))
            indexSpecifier = u" index "_s + QString::number(Below(4));
        QString storage;
        if (!isArray && !isClass && (type == u"Integer" || type == u"Boolean") && OneIn(2))
            storage =
                Pick({u" stored False"_s, u" nodefault"_s,
                      type == u"Integer" ? u" default 0"_s : u" default True"_s,
                      u" stored True default "_s + (type == u"Integer" ? u"1"_s : u"False"_s)});
        // A method that tells whether the value is stored, the generator's or the user's.
        const QString stored = u"Is"_s + bare + u"Stored"_s;
        const bool namesStored = !isArray && !isClass && storage.isEmpty() && OneIn(6);
        if (namesStored)
            storage = u" stored "_s + stored;
        if (isArray && !FHasDefaultProperty && OneIn(5)) {
            storage = u"; default"_s;
            FHasDefaultProperty = true;
        }
        const QString word = isClass ? u"class property "_s : OneIn(6) ? u"property "_s : QString();
        QString text = Blanks() + word + name + index + Blanks() + u':' + Blanks() + type +
                       indexSpecifier + clauses + storage + Blanks();
        if (OneIn(4))
            text += u';';
        AddPropertyText(model, text, visibility);

        const QString parameters = !indexSpecifier.isEmpty() ? u"Index: Integer"_s
                                   : index.isEmpty()         ? QString()
                                                             : index.mid(1, index.size() - 2);
        readsThroughGetter = readsThroughGetter || !indexSpecifier.isEmpty();
        if (namesStored && OneIn(3))
            AddMethodText(model,
                          u"function "_s + stored +
                              (parameters.isEmpty() ? QString() : u'(' + parameters + u')') +
                              u": Boolean;"_s,
                          AnyVisibility());
        if (writesThroughSetter && OneIn(4)) {
            const QString name = OneIn(3) ? setter.toLower() : setter;
            const QString separator = parameters.isEmpty() ? u""_s : u"; "_s;
            // Now and then a method of the setter's name that cannot be one: a fluent
            // function, a method of the other kind, another parameter list.
            const QString declaration =
                OneIn(3) ? Pick({u"function "_s + name + u'(' + parameters + separator +
                                     u"const AValue: "_s + type + u"): "_s + FClassName + u';',
                                 (isClass ? u"procedure "_s : u"class procedure "_s) + name + u'(' +
                                     parameters + separator + u"const AValue: "_s + type +
                                     (isClass ? u");"_s : u"); static;"_s),
                                 u"procedure "_s + name + u"(A, B: Integer; C: string);"_s})
                         : methodClass + u"procedure "_s + name + u'(' + parameters + separator +
                               u"const AValue: "_s + type + u");"_s + methodStatic;
            AddMethodText(model, declaration, NonPublished());
        }
        if (readsThroughGetter && OneIn(4)) {
            const QString declaration =
                methodClass + u"function "_s + getter +
                (parameters.isEmpty() ? QString() : u'(' + parameters + u')') + u": "_s + type +
                u';' + methodStatic;
            AddMethodText(model, declaration, NonPublished());
        }
    }

    // "[Index: Integer]", "[const Name: string; ACol, ARow: Integer]".
    QString IndexParameters() {
        QStringList groups;
        const int count = 1 + Below(2);
        for (int i = 0; i < count; ++i) {
            QString group = Pick({QString(), QString(), u"const "_s, u"var "_s});
            group += u"I"_s + QString::number(i);
            if (OneIn(3))
                group += u", J"_s + QString::number(i);
            group += u": "_s + Pick({u"Integer"_s, u"string"_s, u"Byte"_s, u"TObject"_s});
            groups.append(group);
        }
        return u'[' + groups.join(u"; "_s) + u']';
    }

    // The rules must take every text the grammar draws; one they refuse is reported.
    void AddPropertyText(TRandomModel& model, const QString& text, TVisibility visibility) {
        model.entryTexts.append(text);
        if (const auto entry = ParsePropertyEntry(Trim(text), visibility))
            model.properties.append(*entry);
        else
            model.refusedTexts.append(text);
    }
    void AddMethodText(TRandomModel& model, const QString& text, TVisibility visibility) {
        model.entryTexts.append(text);
        if (IsMethodDeclaration(Trim(text)))
            model.methods.append(MakeMethodEntry(Trim(text), visibility));
        else
            model.refusedTexts.append(text);
    }

    // A member named Default hides the intrinsic Default() in every method of the class.
    void AddDefaultMember(TRandomModel& model) {
        if (FUsed.contains(u"default"_s))
            return;
        FUsed.insert(u"default"_s);
        AddPropertyText(model, OneIn(2) ? u"Default: TObject"_s : u"Default: Integer"_s,
                        NonPublished());
    }

    QString DefaultValue(const QString& type) {
        const QString lower = type.toLower();
        if (lower == u"string"_s)
            return Pick({u"''"_s, u"'a;b)'"_s, u"'it''s; (x'"_s});
        if (lower == u"boolean"_s)
            return u"True"_s;
        if (lower == u"char"_s)
            return u"';'"_s;
        if (kClassTypes.contains(type) || type == FClassName)
            return u"nil"_s;
        return u"1"_s;
    }

    QString Parameters() {
        const int count = Below(4);
        if (count == 0)
            return OneIn(3) ? u"()"_s : QString();
        QStringList groups;
        bool defaulted = false;
        bool hasDefaultName = false;
        for (int i = 0; i < count; ++i) {
            // A variant parameter can have no default value.
            QString type = AnyType();
            while (type.endsWith(u"variant"_s, Qt::CaseInsensitive))
                type = AnyType();
            QString group;
            const int mode = Below(5);
            if (!defaulted && mode < 3) {
                static const QStringList prefixes = {QString(), u"const "_s};
                group = Pick(prefixes);
            } else if (!defaulted) {
                group = mode == 3 ? u"var "_s : u"out "_s;
            } else {
                group = u"const "_s;
            }
            // A parameter named Default hides the intrinsic Default() in its method.
            const bool namedDefault = !hasDefaultName && OneIn(8);
            hasDefaultName = hasDefaultName || namedDefault;
            group += namedDefault ? u"Default"_s : u"A"_s + QString::number(i);
            if (!defaulted && OneIn(3) && !group.startsWith(u"const"_s))
                group += u", B"_s + QString::number(i);
            group += u": "_s + type;
            // Once a parameter has a default value, all after it need one too.
            if (group.startsWith(u"const "_s) && (defaulted || OneIn(4))) {
                defaulted = true;
                group += u" = "_s + DefaultValue(type);
            }
            groups.append(group);
        }
        return u'(' + groups.join(u"; "_s) + u')';
    }

    // A declaration: kind, name, parameters, result type, directives.
    void AddMethods(TRandomModel& model) {
        const bool isClassMethod = OneIn(6);
        const bool isFunction = OneIn(2);
        const bool isConstructor = !isClassMethod && OneIn(10);
        QString head = isConstructor ? u"constructor"_s
                       : isFunction  ? u"function"_s
                                     : u"procedure"_s;
        if (isClassMethod)
            head = u"class"_s + Separator() + head;
        if (OneIn(8))
            head = head.toUpper();
        const QString name = UniqueName(kVerbs);
        const QString result = isFunction && !isConstructor ? u": "_s + AnyType() : QString();
        const bool overloaded = !isConstructor && OneIn(5);
        const int copies = overloaded ? 2 : 1;
        const TVisibility visibility =
            overloaded || isClassMethod || isConstructor ? NonPublished() : AnyVisibility();

        for (int copy = 0; copy < copies; ++copy) {
            // Overloads differ in the number of parameters.
            QString parameters = Parameters();
            if (overloaded)
                parameters = copy == 0 ? QString() : u"(X: Integer; Y: string)"_s;
            QStringList directives;
            // Free Pascal's own mode does without the directive; the unit adds it for Delphi.
            if (overloaded && !OneIn(3))
                directives.append(u"overload"_s);
            if (isClassMethod && OneIn(2)) {
                directives.append(u"static"_s);
            } else if (!isConstructor && OneIn(4)) {
                directives.append(Pick({u"virtual"_s, u"dynamic"_s}));
                if (OneIn(2))
                    directives.append(u"abstract"_s);
            }
            if (!overloaded && !isConstructor && directives.isEmpty() && OneIn(8))
                directives.append(u"inline"_s);
            QString text = head + Separator() + name + parameters + result;
            for (const QString& directive : directives)
                text += u"; "_s + (OneIn(6) ? directive.toUpper() : directive);
            // A comment may follow only a closed declaration, as it would in Delphi code.
            if (OneIn(2)) {
                text += u';';
                if (OneIn(4))
                    text += u" // Kommentar; mit (Klammer"_s;
            }
            text = Blanks() + Attributes() + text + Blanks();
            AddMethodText(model, text, visibility);
        }
    }

    // A generic method with or without constraints. Generic methods may be neither virtual nor
    // published.
    void AddGenericMethod(TRandomModel& model) {
        struct TTypeParameters {
            QString text;
            QString parameterType;
            QString resultType;
        };
        // No "record" constraint: Free Pascal 3.2 cannot match the body of such a method to its
        // declaration, while Delphi can.
        static const QList<TTypeParameters> choices = {
            {u"<T>"_s, u"T"_s, u"T"_s},
            {u"<T: class>"_s, u"T"_s, u"T"_s},
            {u"<T: class, constructor>"_s, u"T"_s, u"T"_s},
            {u"<TKey; TItem: class>"_s, u"TKey"_s, u"TItem"_s},
            {u"<TService: class; TDecorator: class>"_s, u"TService"_s, u"TDecorator"_s},
            {u" <A, B>"_s, u"A"_s, u"B"_s}};
        const TTypeParameters& chosen = choices.at(Below(choices.size()));
        const bool isFunction = OneIn(2);
        QString head = isFunction ? u"function"_s : u"procedure"_s;
        if (OneIn(4))
            head = u"class "_s + head;
        QString text = head + u' ' + UniqueName(kVerbs) + chosen.text + u"(const Item: "_s +
                       chosen.parameterType + u')';
        if (isFunction)
            text += u": "_s + chosen.resultType;
        if (OneIn(2))
            text += u"; overload"_s;
        if (OneIn(2))
            text += u';';
        AddMethodText(model, Attributes() + text, NonPublished());
    }

    // Any characters at all, with braces, line breaks, comment and control characters more often.
    QString Description() {
        // Control characters too: Ctrl+Z once ended the unit for the compiler.
        static const QString special = u"{}$*()\r\n\t /'\"\\"_s + QChar(0x1A) + QChar(0);
        QString text;
        const int length = OneIn(5) ? 0 : Below(200);
        for (int i = 0; i < length; ++i) {
            const int kind = Below(10);
            if (kind < 4)
                text += special.at(Below(special.size()));
            else if (kind < 7)
                text += QChar(u' ' + Below(95));
            else if (kind < 8 && i + 1 < length)
                text += u"\r\n"_s;
            else
                text += QChar(static_cast<char16_t>(Below(0x10000)));
        }
        return text;
    }

    QRandomGenerator FRandom;
    QString FClassName;
    QSet<QString> FUsed;
    bool FHasDefaultProperty = false;
};

} // namespace

TRandomModel RandomModel(quint32 seed, const QString& unitName) {
    return TModelBuilder(seed).Build(unitName);
}
