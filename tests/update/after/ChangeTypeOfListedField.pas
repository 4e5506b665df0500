unit Stack;

interface

uses
  System.SysUtils, System.Classes;

type
  // A stack that keeps its fields and accessors private, and its methods below its properties.
  TStack = class(TObject)
  private
    FCount: Integer;
    fStartCount, fStopCount: Int64;
    FHasChanged: Boolean;
    FFlagTrim: Boolean;
    FFlagDrop: Integer;
    function GetItem(I: Integer): Integer;
  public
    property Count: Integer read FCount;
    property Items[I: Longint]: Integer read GetItem;
    property FlagDrop : Integer read FFlagDrop write FFlagDrop;
    /// <summary>Puts a value on top.</summary>
    /// <param name="Value">The value.</param>
    procedure Push(Value: Integer);

    // Takes the top value.
    function Pop: Integer;
  end;

implementation

function TStack.GetItem(I: Integer): Integer;
begin
  Result := I + fStartCount + fStopCount;
end;

procedure TStack.Push(Value: Integer);
begin
  Inc(FCount);
  FHasChanged := FFlagTrim;
end;

function TStack.Pop: Integer;
begin
  Dec(FCount);
  Result := FCount;
end;

end.
