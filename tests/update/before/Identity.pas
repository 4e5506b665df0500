unit Identity;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  // Accessors whose types Delphi takes as the property's, and generic overloads.
  TScript = class(TObject)
  private
    FNames: TStringList;
    function GetItem(I: Integer): string;
    procedure SetItem(I: LongInt; const Value: string);
    function GetCount: Longint;
    function GetMask: LongWord;
  public
    constructor Create;
    destructor Destroy; override;
    property Items[I: Longint]: string read GetItem write SetItem;
    property Count: Integer read GetCount;
    property Mask: Cardinal read GetMask;
    function Resolve<T>(const Name: string): T; overload;
    function Resolve(const Name: string): TValue; overload;
    function Body: string; overload;
    function Body<T: class>: T; overload;
  end;

implementation

constructor TScript.Create;
begin
  FNames := TStringList.Create;
end;

destructor TScript.Destroy;
begin
  FNames.Free;
  inherited;
end;

function TScript.GetItem(I: Integer): string;
begin
  Result := FNames[I];
end;

procedure TScript.SetItem(I: LongInt; const Value: string);
begin
  FNames[I] := Value;
end;

function TScript.GetCount: Longint;
begin
  Result := FNames.Count;
end;

function TScript.GetMask: LongWord;
begin
  Result := 0;
end;

function TScript.Resolve<T>(const Name: string): T;
begin
  Result := Default(T);
end;

function TScript.Resolve(const Name: string): TValue;
begin
  Result := TValue.Empty;
end;

function TScript.Body: string;
begin
  Result := '';
end;

function TScript.Body<T>: T;
begin
  Result := nil;
end;

end.
