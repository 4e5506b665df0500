// The class name typed at the Generate prompt, with its ancestor and interfaces.
#include "pascal/ClassHeading.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ParseClassHeading, readsNameAncestorAndInterfaces) {
    const QList<std::tuple<QString, QString, QString>> cases = {
        {u"TMyClass"_s, u"TMyClass"_s, u"TComponent"_s},
        {u"MyClass"_s, u"TMyClass"_s, u"TComponent"_s},
        {u"tList"_s, u"tList"_s, u"TComponent"_s},
        {u"  Foo  "_s, u"TFoo"_s, u"TComponent"_s},
        {u"_Hidden1"_s, u"T_Hidden1"_s, u"TComponent"_s},
        {u"end"_s, u"Tend"_s, u"TComponent"_s},
        {u"TÄrger"_s, u"TÄrger"_s, u"TComponent"_s},
        {u"TStringList(TStrings)"_s, u"TStringList"_s, u"TStrings"_s},
        {u" TService ( TInterfacedObject ,IService ) "_s, u"TService"_s,
         u"TInterfacedObject, IService"_s},
        {u"Items(System.Classes.TPersistent)"_s, u"TItems"_s, u"System.Classes.TPersistent"_s},
        {u"Items( System . Classes.TPersistent )"_s, u"TItems"_s, u"System.Classes.TPersistent"_s},
        {u"TItems(TObjectList< TItem >, IEnumerable<TPair<string,Integer>>)"_s, u"TItems"_s,
         u"TObjectList<TItem>, IEnumerable<TPair<string, Integer>>"_s},
        // Exception classes keep their E where they derive from Exception or an E class.
        {u"EConfigError(Exception)"_s, u"EConfigError"_s, u"Exception"_s},
        {u"EParseError(System.SysUtils.Exception)"_s, u"EParseError"_s,
         u"System.SysUtils.Exception"_s},
        {u"EFileMissing(EConfigError)"_s, u"EFileMissing"_s, u"EConfigError"_s},
        {u"EConfigError"_s, u"TEConfigError"_s, u"TComponent"_s},
        {u"Eagle(Exception)"_s, u"TEagle"_s, u"Exception"_s},
        {u"EConfigError(TObject)"_s, u"TEConfigError"_s, u"TObject"_s},
        {u"EConfigError(Eagle)"_s, u"TEConfigError"_s, u"Eagle"_s},
        {u"TComponent(System.Classes.TComponent)"_s, u"TComponent"_s,
         u"System.Classes.TComponent"_s},
    };
    for (const auto& [typed, name, ancestry] : cases) {
        const std::optional<TClassHeading> heading = ParseClassHeading(typed);
        ASSERT_TRUE(heading.has_value()) << typed.toStdString();
        EXPECT_EQ(heading->Name, name) << typed.toStdString();
        EXPECT_EQ(heading->Ancestry, ancestry) << typed.toStdString();
        EXPECT_EQ(heading->AncestryNamed, typed.contains(u'(')) << typed.toStdString();
    }
}

// A generic class's type parameters: as its declaration lists them, and their names alone as
// its bodies name the class.
TEST(ParseClassHeading, readsTheTypeParametersOfAGenericClass) {
    const QList<std::tuple<QString, QString, QString, QString>> cases = {
        // typed, declared name, type name, ancestry
        {u"TList<T>"_s, u"TList<T>"_s, u"TList<T>"_s, u"TComponent"_s},
        {u"Cache < TKey ;TValue : class,constructor > (TBase<TKey>, IComparer<TKey>)"_s,
         u"TCache<TKey; TValue: class, constructor>"_s, u"TCache<TKey, TValue>"_s,
         u"TBase<TKey>, IComparer<TKey>"_s},
        {u"TMap<K, V: IInterface; R: record>(TObject)"_s, u"TMap<K, V: IInterface; R: record>"_s,
         u"TMap<K, V, R>"_s, u"TObject"_s},
        {u"TNode<T: TNode<T>>(TObject)"_s, u"TNode<T: TNode<T>>"_s, u"TNode<T>"_s, u"TObject"_s},
        // A generic class may derive from the class of its name with another number of type
        // parameters, and a class from a generic one of its name.
        {u"TList<T>(TList)"_s, u"TList<T>"_s, u"TList<T>"_s, u"TList"_s},
        {u"TList(TList<Integer>)"_s, u"TList"_s, u"TList"_s, u"TList<Integer>"_s},
    };
    for (const auto& [typed, declared, typeName, ancestry] : cases) {
        const std::optional<TClassHeading> heading = ParseClassHeading(typed);
        ASSERT_TRUE(heading.has_value()) << typed.toStdString();
        EXPECT_EQ(heading->DeclaredName(), declared) << typed.toStdString();
        EXPECT_EQ(heading->TypeName(), typeName) << typed.toStdString();
        EXPECT_EQ(heading->Ancestry, ancestry) << typed.toStdString();
    }
    // An opened generic class keeps its name as well.
    EXPECT_EQ(ParseClassHeading(u"Cache<T>(TObject)"_s, u"Cache"_s)->DeclaredName(), u"Cache<T>"_s);
}

// The class a unit was opened with keeps its name, in any letter case; other names get their T.
TEST(ParseClassHeading, theNameOfAnOpenedClassIsKept) {
    const QString kept = u"SerializeAttribute"_s;
    EXPECT_EQ(ParseClassHeading(u"SerializeAttribute(TCustomAttribute)"_s, kept)->Name, kept);
    EXPECT_EQ(ParseClassHeading(u" serializeattribute "_s, kept)->Name, u"serializeattribute"_s);
    EXPECT_EQ(ParseClassHeading(u"Serialize(TCustomAttribute)"_s, kept)->Name, u"TSerialize"_s);
    EXPECT_EQ(ParseClassHeading(u"SerializeAttribute"_s)->Name, u"TSerializeAttribute"_s);
}

TEST(ParseClassHeading, refusesWhatFormsNoClassNameAndAncestorList) {
    const QStringList refused = {
        u"My Class"_s,
        u"TMy Class(TObject)"_s,
        u"TFoo("_s,
        u"TFoo(TBar"_s,
        u"TFoo)"_s,
        u"TFoo()"_s,
        u"TFoo(TBar,)"_s,
        u"TFoo(TBar) x"_s,
        u"TFoo(TBar)(TBaz)"_s,
        u"1Class"_s,
        u"TFoo-Bar"_s,
        u"TFoo(TList<>)"_s,
        u"TFoo(TList<T)"_s,
        u"TFoo(T Bar)"_s,
        u"TFoo(System.)"_s,
        u"Type"_s,
        u"try"_s,
        u"TFoo(record)"_s,
        u"TFoo(string)"_s,
        u"&Foo"_s,
        u"TFoo;"_s,
        u"TFoo = class"_s,
        // A class named as its own ancestor.
        u"TFoo(TFoo)"_s,
        u"Foo(tfoo, IFoo)"_s,
        u"Component"_s,
        u"EError(EError)"_s,
        u"TList<T>(TList<T>)"_s,
        u"TPair<K, V>(TPair<string, Integer>)"_s,
        // Type parameters as Delphi does not declare them.
        u"TFoo<>"_s,
        u"TFoo<T"_s,
        u"TFoo<T,>"_s,
        u"TFoo<T;>"_s,
        u"TFoo<T, t>"_s,
        u"TFoo<T: >"_s,
        u"TFoo<T: class,>"_s,
        u"TFoo<1>"_s,
        u"TFoo<T: string>"_s,
        u"TFoo<T>>"_s,
        u"TFoo<T> (TObject"_s,
    };
    for (const QString& typed : refused)
        EXPECT_FALSE(ParseClassHeading(typed).has_value()) << typed.toStdString();
}
