unit Shelf;

{$MODE DELPHI}

interface

uses
  Classes, SysUtils;

type
  EShelfFull = class(Exception);

  TBook = class
  public
    Title: string;
  end;

  { TShelf holds books. }
  TShelf = class(TPersistent)
  strict private
    FBooks: TList;
    FCapacity: Integer;
    FCount: Integer;
    procedure Grow;
  private
    FOwnerName: string;
    procedure Sort;
  protected
    // Each book once.
    function IndexOf(Book: TBook): Integer;
  public
    constructor Create;
    destructor Destroy; override;
    procedure Add(Book: TBook); overload;
    procedure Add(const Title: string); overload;
    procedure SetCount(const Value: Integer);
    {$IFDEF DEBUG}
    procedure Dump;
    {$ENDIF}
    property Capacity: Integer read FCapacity write FCapacity;
    property Count : Integer read FCount write SetCount;
  end;

implementation

procedure TShelf.Grow;
begin
  Inc(FCapacity, 8);
end;

procedure TShelf.Sort;
begin
end;

function TShelf.IndexOf(Book: TBook): Integer;
begin
  Result := FBooks.IndexOf(Book);
end;

constructor TShelf.Create;
begin
  inherited Create;
  FBooks := TList.Create;
end;

destructor TShelf.Destroy;
begin
  FBooks.Free;
  inherited;
end;

procedure TShelf.Add(Book: TBook);
begin
  if FBooks.Count >= FCapacity then
    raise EShelfFull.Create('voll');
  FBooks.Add(Book);
end;

procedure TShelf.Add(const Title: string);
var
  Book: TBook;
begin
  Book := TBook.Create;
  Book.Title := Title;
  Add(Book);
end;

procedure TShelf.SetCount(const Value: Integer);
begin
  if FCount <> Value then
  begin
    FCount := Value;
  end;
end;

{$IFDEF DEBUG}
procedure TShelf.Dump;
begin
  Writeln(FBooks.Count);
end;
{$ENDIF}

initialization
  Assert(SizeOf(Integer) = 4);
end.
