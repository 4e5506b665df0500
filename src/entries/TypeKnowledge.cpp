#include "entries/TypeKnowledge.h"

#include "entries/EntryRules.h"
#include "pascal/PascalSyntax.h"

// Nothing else is known from a type's name alone: an event (a method pointer) in an
// expression is a call, and a record compares only where it declares the operators. Variants
// compare too, but raise when their kinds differ: a string with a number, or any variant array.
bool IsComparableType(QStringView type) {
    static const TWordSet comparable(
        u"Integer Cardinal ShortInt SmallInt LongInt Int64 Byte Word LongWord UInt64 "
        u"NativeInt NativeUInt Int8 Int16 Int32 UInt8 UInt16 UInt32 FixedInt FixedUInt "
        u"Boolean ByteBool WordBool LongBool Char AnsiChar WideChar UCS4Char "
        u"Real Single Double Extended Comp Currency TDateTime TDate TTime "
        u"string ShortString AnsiString WideString UnicodeString RawByteString UTF8String "
        u"Pointer PChar PAnsiChar PWideChar");
    return comparable.Contains(TrimView(type));
}

bool IsCopiedByAssignment(QStringView type) {
    static const TWordSet variants(u"Variant OleVariant");
    return IsComparableType(type) || variants.Contains(TrimView(type));
}

// An override of one of them calls it, or the ancestor never constructs, loads or streams the
// component. Other overrides may stand over an abstract method, which must not be called.
bool IsAncestorMethodWithBody(QStringView name) {
    static const TWordSet names(
        u"Create Destroy AfterConstruction BeforeDestruction NewInstance FreeInstance "
        u"SafeCallException DefaultHandler DefaultHandlerStr Dispatch DispatchStr Equals "
        u"GetHashCode ToString Assign AssignTo DefineProperties GetOwner GetNamePath "
        u"GetChildren GetChildOwner GetChildParent Loaded Loading Notification PaletteCreated "
        u"ReadState SetName SetChildOrder SetParentComponent Updating Updated UpdateRegistry "
        u"ValidateRename ValidateContainer ValidateInsert QueryInterface WriteState "
        u"ExecuteAction UpdateAction GetParentComponent HasParent CanObserve ObserverAdded "
        u"GetObservers");
    return names.Contains(name);
}

// TPersistent is compiled with {$M+}, so it and every class derived from it carry the
// information; these are the library's classes derived from it that classes are written for.
bool AncestorCarriesTypeInformation(QStringView ancestry) {
    static const TWordSet persistent(
        u"TPersistent TInterfacedPersistent TComponent TCollection TOwnedCollection "
        u"TCollectionItem TStrings TStringList TDataModule TBasicAction TContainedAction "
        u"TCustomAction TAction TControl TWinControl TCustomControl TGraphicControl TCustomForm "
        u"TForm TCustomFrame TFrame TDataSet TField TGraphic TBitmap TPicture TFont TPen TBrush "
        u"TCanvas");
    return persistent.Contains(FirstAncestorName(ancestry));
}

// The library's classes whose Assign copies an object of their own class. Every other class may
// leave Assign to TPersistent, which raises for every source (EConvertError).
bool AncestorAssignCopies(QStringView ancestry) {
    static const TWordSet copying(
        u"TStrings TStringList TCollection TOwnedCollection TFont TPen TBrush TPicture TBitmap "
        u"TIcon TMetafile TParams TParam TCustomAction TAction TSizeConstraints TMargins "
        u"TPadding");
    return copying.Contains(FirstAncestorName(ancestry));
}

bool NamesGenericCollection(QStringView text) {
    static const TWordSet collections(
        u"TList TObjectList TDictionary TObjectDictionary TQueue TObjectQueue TStack "
        u"TObjectStack TPair TThreadList TThreadedQueue TEnumerable TEnumerator "
        u"TCollectionNotifyEvent");
    // A collection's name just before its type arguments: "TList<", "TList <".
    const TPascalLexer lexer(text);
    TToken before;
    for (TToken t = lexer.Scan(0); t.Kind != TTokenKind::End; before = t, t = lexer.Scan(t.End)) {
        if (t.Is(u'<') && before.Kind == TTokenKind::Word &&
            collections.Contains(text.sliced(before.Start, before.End - before.Start)))
            return true;
    }
    return false;
}

// The properties that the library's root classes declare, by the first ancestor's name. Any
// other ancestor may declare a property of any name.
bool AncestorLacksProperty(QStringView ancestry, QStringView name) {
    static const TWordSet component(
        u"Name Tag ComponentCount ComponentIndex Components ComponentState ComponentStyle "
        u"DesignInfo Owner VCLComObject Observers");
    static const TWordSet interfaced(u"RefCount");
    const QStringView first = FirstAncestorName(ancestry);
    if (first.isEmpty() || EqualsIgnoringCase(first, u"TObject") ||
        EqualsIgnoringCase(first, u"TPersistent") ||
        EqualsIgnoringCase(first, u"TInterfacedPersistent"))
        return true;
    if (EqualsIgnoringCase(first, u"TComponent"))
        return !component.Contains(name);
    if (EqualsIgnoringCase(first, u"TInterfacedObject"))
        return !interfaced.Contains(name);
    return false;
}
