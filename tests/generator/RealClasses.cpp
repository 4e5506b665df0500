#include "RealClasses.h"

#include "EntryShortcuts.h"

#include "entries/EntryRules.h"

using namespace Qt::StringLiterals;
using namespace test_entries;

const QList<TRealClass>& RealClasses() {
    static const QList<TRealClass> classes = {
        {"FpTimer",
         "Free Pascal FCL, fcl-base/src/fptimer.pp, TFPCustomTimer",
         u"TFPCustomTimer"_s,
         {{u"Enabled: Boolean"_s, vPublic},
          {u"Interval: Cardinal"_s, vPublic},
          {u"UseTimerThread: Boolean"_s, vPublic},
          {u"OnTimer: TNotifyEvent"_s, vPublished},
          {u"OnStartTimer: TNotifyEvent"_s, vPublished},
          {u"OnStopTimer: TNotifyEvent"_s, vPublished}},
         {{u"procedure SetEnabled(const AValue: Boolean );"_s, vPrivate},
          {u"procedure SetInterval(const AValue: Cardinal);"_s, vPrivate},
          {u"procedure Timer; virtual;"_s, vProtected},
          {u"constructor Create(AOwner: TComponent); override;"_s, vPublic},
          {u"destructor Destroy; override;"_s, vPublic},
          {u"procedure StartTimer; virtual;"_s, vPublic},
          {u"procedure StopTimer; virtual;"_s, vPublic}}},
        {"FpTimerThread",
         "Free Pascal FCL, fcl-base/src/fptimer.pp, TFPTimerThread",
         u"TFPTimerThread(TThread)"_s,
         {},
         {{u"procedure Execute; override;"_s, vPublic}}},
        {"IniFiles",
         "Free Pascal FCL, fcl-base/src/inifiles.pp, TCustomIniFile",
         u"TCustomIniFile ( TObject )"_s,
         {{u"Encoding: TEncoding"_s, vPublic},
          {u"Options: TIniFileOptions"_s, vPublic},
          {u"FileName: string"_s, vPublic}},
         {{u"procedure SetOptions(AValue: TIniFileOptions);"_s, vPrivate},
          {u"procedure SetEncoding(const aEncoding: TEncoding); virtual;"_s, vProtected},
          {u"constructor Create(const AFileName: string; AOptions : TIniFileOptions = []); "
           u"virtual;"_s,
           vPublic},
          {u"destructor Destroy; override;"_s, vPublic},
          {u"function SectionExists(const Section: string): Boolean; virtual;"_s, vPublic},
          {u"function ReadString(const Section, Ident, Default: string): string; virtual; "
           u"abstract;"_s,
           vPublic},
          {u"procedure WriteString(const Section, Ident, Value: String); virtual; abstract;"_s,
           vPublic},
          {u"function ReadInteger(const Section, Ident: string; Default: Longint): Longint; "
           u"virtual;"_s,
           vPublic},
          {u"function ReadInt64(const Section, Ident: string; Default: Int64): Int64; virtual;"_s,
           vPublic},
          {u"function ReadBool(const Section, Ident: string; Default: Boolean): Boolean; "
           u"virtual;"_s,
           vPublic},
          {u"function ReadDateTime(const Section, Ident: string; Default: TDateTime): "
           u"TDateTime; virtual;"_s,
           vPublic},
          {u"function ReadFloat(const Section, Ident: string; Default: Double): Double; "
           u"virtual;"_s,
           vPublic},
          {u"procedure ReadSection(const Section: string; Strings: TStrings); virtual; "
           u"abstract;"_s,
           vPublic},
          {u"function ValueExists(const Section, Ident: string): Boolean; virtual;"_s, vPublic}}},
        {"FieldDef",
         "Free Pascal FCL, fcl-db/src/base/db.pas, TFieldDef (its ancestor TNamedItem is a "
         "TCollectionItem)",
         u"TFieldDef(TCollectionItem)"_s,
         {{u"InternalCalcField: Boolean"_s, vPublic},
          {u"Required: Boolean"_s, vPublic},
          {u"Attributes: TFieldAttributes"_s, vPublished},
          {u"DataType: TFieldType"_s, vPublished},
          {u"Precision: Longint"_s, vPublished},
          {u"Size: Integer"_s, vPublished}},
         {{u"function GetCharSize: Word;"_s, vPrivate},
          {u"procedure SetAttributes(AValue: TFieldAttributes);"_s, vPrivate},
          {u"procedure SetDataType(AValue: TFieldType);"_s, vPrivate},
          {u"procedure SetPrecision(const AValue: Longint);"_s, vPrivate},
          {u"procedure SetSize(const AValue: Integer);"_s, vPrivate},
          {u"procedure SetRequired(const AValue: Boolean);"_s, vPrivate},
          {u"constructor Create(ACollection : TCollection); override;"_s, vPublic},
          {u"destructor Destroy; override;"_s, vPublic},
          {u"procedure Assign(APersistent: TPersistent); override;"_s, vPublic}}},
        {"StringList",
         "Free Pascal RTL, objpas/classes/classesh.inc, TStringList",
         u"TStringList(TStrings)"_s,
         {{u"Duplicates: TDuplicates"_s, vPublic},
          {u"Sorted: Boolean"_s, vPublic},
          {u"CaseSensitive: Boolean"_s, vPublic},
          {u"OnChange: TNotifyEvent"_s, vPublic},
          {u"OnChanging: TNotifyEvent"_s, vPublic},
          {u"OwnsObjects : boolean"_s, vPublic}},
         {{u"procedure SetSorted(Value: Boolean);"_s, vPrivate},
          {u"procedure SetCaseSensitive(b : boolean);"_s, vPrivate},
          {u"procedure Changed; virtual;"_s, vProtected},
          {u"procedure Changing; virtual;"_s, vProtected},
          {u"function Get(Index: Integer): string; override;"_s, vProtected},
          {u"function GetCapacity: Integer; override;"_s, vProtected},
          {u"function GetCount: Integer; override;"_s, vProtected},
          {u"function GetObject(Index: Integer): TObject; override;"_s, vProtected},
          {u"procedure Put(Index: Integer; const S: string); override;"_s, vProtected},
          {u"procedure SetCapacity(NewCapacity: Integer); override;"_s, vProtected},
          {u"procedure SetUpdateState(Updating: Boolean); override;"_s, vProtected},
          {u"destructor Destroy; override;"_s, vPublic},
          {u"function Add(const S: string): Integer; override;"_s, vPublic},
          {u"procedure Clear; override;"_s, vPublic},
          {u"procedure Delete(Index: Integer); override;"_s, vPublic},
          {u"function Find(const S: string; Out Index: Integer): Boolean; virtual;"_s, vPublic},
          {u"function IndexOf(const S: string): Integer; override;"_s, vPublic},
          {u"procedure Insert(Index: Integer; const S: string); override;"_s, vPublic},
          {u"procedure Sort; virtual;"_s, vPublic}}},
        {"Encoding",
         "Free Pascal RTL, objpas/sysutils/sysencodingh.inc, TEncoding (its class property "
         "Default typed as a property)",
         u"TEncoding"_s,
         {{u"Default: TEncoding"_s, vPublic}},
         {{u"function Clone: TEncoding; virtual;"_s, vPublic},
          {u"function GetByteCount(const S: UnicodeString): Integer; overload;"_s, vPublic},
          {u"function GetBytes(const S: UnicodeString): TBytes; overload;"_s, vPublic},
          {u"function GetString(const Bytes: TBytes): UnicodeString; overload;"_s, vPublic},
          {u"function GetPreamble: TBytes; virtual; abstract;"_s, vPublic},
          {u"class function GetEncoding(CodePage: Integer): TEncoding; overload; static;"_s,
           vPublic}}},
        {"DUnitXAssert",
         "DUnitX, Source/DUnitX.Assert.pas, Assert (class methods, generic ones with "
         "constraints)",
         u"TAssert(TObject)"_s,
         {},
         {{u"class procedure AreEqual(const expected, actual : Integer; const message : string "
           u"= '');overload;"_s,
           vPublic},
          {u"class procedure AreEqual<T>(const expected, actual : T; const message : string = "
           u"'');overload;"_s,
           vPublic},
          {u"class procedure Contains<T>(const arr : array of T; const value : T; const "
           u"message : string = '');overload;"_s,
           vPublic},
          {u"class function Implements<T : IInterface>(value : IInterface; const message : "
           u"string = '' ) : T;"_s,
           vPublic},
          {u"class procedure IsTrue(const condition : boolean; const message : string = '');"_s,
           vPublic}}},
        {"IndyTcpServer",
         "Indy, Lib/Core/IdCustomTCPServer.pas, TIdCustomTCPServer (its ancestor TIdComponent "
         "is a TComponent)",
         u"TIdCustomTCPServer"_s,
         {{u"Active: Boolean"_s, vPublished},
          {u"DefaultPort: TIdPort"_s, vPublished},
          {u"MaxConnections: Integer"_s, vPublished},
          {u"OnConnect: TIdServerThreadEvent"_s, vPublished},
          {u"OnDisconnect: TIdServerThreadEvent"_s, vPublished},
          {u"OnExecute: TIdServerThreadEvent"_s, vPublished}},
         {{u"procedure DoConnect(AContext: TIdContext); virtual;"_s, vProtected},
          {u"function DoExecute(AContext: TIdContext): Boolean; virtual;"_s, vProtected},
          {u"procedure Loaded; override;"_s, vProtected},
          {u"procedure Notification(AComponent: TComponent; Operation: TOperation); "
           u"override;"_s,
           vProtected},
          {u"procedure SetActive(AValue: Boolean); virtual;"_s, vProtected},
          {u"procedure Startup; virtual;"_s, vProtected},
          {u"procedure Shutdown; virtual;"_s, vProtected},
          {u"destructor Destroy; override;"_s, vPublic}}},
        {"CastleRectangle",
         "Castle Game Engine, src/ui/castlecontrols_rectanglecontrol.inc, "
         "TCastleRectangleControl",
         u"TCastleRectangleControl"_s,
         {{u"Color: TCastleColor"_s, vPublic},
          {u"BorderColor: TCastleColor"_s, vPublic},
          {u"InterceptInput: Boolean"_s, vPublished}},
         {{u"constructor Create(AOwner: TComponent); override;"_s, vPublic},
          {u"destructor Destroy; override;"_s, vPublic}}},
        {"Persistent",
         "Lazarus LCL, lcl/controls.pp, TControlBorderSpacing (its owner control left out)",
         u"TControlBorderSpacing(TPersistent)"_s,
         {{u"OnChange: TNotifyEvent"_s, vPublic},
          {u"Left: Integer"_s, vPublished},
          {u"Top: Integer"_s, vPublished},
          {u"Around: Integer"_s, vPublished},
          {u"CellAlignHorizontal: TPoint"_s, vPublic}},
         {{u"procedure SetLeft(const AValue: Integer);"_s, vPrivate},
          {u"procedure Change(InnerSpaceChanged: Boolean); virtual;"_s, vProtected},
          {u"procedure AssignTo(Dest: TPersistent); override;"_s, vProtected},
          {u"procedure Assign(Source: TPersistent); override;"_s, vPublic},
          {u"function IsEqual(Spacing: TControlBorderSpacing): boolean;"_s, vPublic},
          {u"function GetNamePath: string; override;"_s, vPublic}}},
        // Properties as Delphi declares them: an array property through the class's own
        // accessors, fields read directly, a read-only one.
        {"FPList",
         "Free Pascal RTL, objpas/classes/classesh.inc, TFPList",
         u"TFPList(TObject)"_s,
         {{u"property Capacity: Integer read FCapacity write SetCapacity;"_s, vPublic},
          {u"property Count: Integer read FCount write SetCount;"_s, vPublic},
          {u"property Items[Index: Integer]: Pointer read Get write Put;"_s, vPublic},
          {u"property First: Pointer read GetFirst;"_s, vPublic}},
         {{u"function Get(Index: Integer): Pointer;"_s, vProtected},
          {u"procedure Put(Index: Integer; Item: Pointer);"_s, vProtected},
          {u"procedure SetCapacity(NewCapacity: Integer);"_s, vProtected},
          {u"procedure SetCount(NewCount: Integer);"_s, vProtected},
          {u"destructor Destroy; override;"_s, vPublic},
          {u"function Add(Item: Pointer): Integer;"_s, vPublic},
          {u"procedure Clear;"_s, vPublic},
          {u"procedure Delete(Index: Integer);"_s, vPublic},
          {u"function IndexOf(Item: Pointer): Integer;"_s, vPublic}}},
        {"InterfacedService",
         "Free Pascal RTL, objpas/classes/classesh.inc, TInterfacedPersistent, with TObject's "
         "Equals and ToString",
         u"TInterfacedService(TInterfacedObject, IInterface)"_s,
         {{u"Data: TValue"_s, vPublic}},
         {{u"procedure AfterConstruction; override;"_s, vPublic},
          {u"procedure BeforeDestruction; override;"_s, vPublic},
          {u"function Equals(Obj: TObject): Boolean; override;"_s, vPublic},
          {u"function ToString: string; override;"_s, vPublic}}},
    };
    return classes;
}

QList<TRealClassModel> RealClassModels() {
    QList<TRealClassModel> models;
    for (const TRealClass& c : RealClasses()) {
        TRealClassModel model{
            c.name, ParseClassHeading(c.heading).value_or(TClassHeading()), {}, {}};
        for (const auto& [text, visibility] : c.properties) {
            if (const auto entry = ParsePropertyEntry(text, visibility))
                model.properties.append(*entry);
        }
        for (const auto& [text, visibility] : c.methods)
            model.methods.append(MakeMethodEntry(text, visibility));
        models.append(model);
    }
    return models;
}
