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
    procedure Grow;
  private
    FOwnerName: string;
  protected
    // Each book once.
    function IndexOf(Book: TBook): Integer
  public
    Title: string;
  end;

  { TShelf holds books. }
  TShelf = class(TPersistent)
  strict private
    FBooks: TList;
    FCapacity: Integer;
    procedure Grow;
  private
    FOwnerName: string;
  protected
    // Each book once.
    function IndexOf(Book: TBook): Integer;
  public
    constructor Create;
    procedure Add(Book: TBook); overload;
    procedure Add(const Title: string); overload;
    {$IFDEF DEBUG}
    procedure Dump;
    {$ENDIF}
    property Capacity: Integer read FCapacity write FCapacity;
  end;

implementation

procedure TShelf.Grow;
begin
  Inc(FCapacity, 8);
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

{$IFDEF QUORBEL_ENTFERNTE_METHODE}
// Aus der Klasse entfernt, der Code bleibt hier erhalten: TShelf.Destroy
destructor TShelf.Destroy;
begin
  FBooks.Free;
  inherited;
end;
{$ENDIF}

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

{$IFDEF DEBUG}
procedure TShelf.Dump;
begi;
  public
    constructor Create;
    procedure Add(Book: TBook); overload;
    procedure Add(const Title: string); overload;
    {$IFDEF DEBUG}
    procedure Dump;
    {$ENDIF}
    property Capacity: Integer read FCapacity write FCapacity;
  end;

implementation

procedure TShelf.Grow;
begin
  Inc(FCapacity, 8);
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

{$IFDEF QUORBEL_ENTFERNTE_METHODE}
// Aus der Klasse entfernt, der Code bleibt hier erhalten: TShelf.Destroy
destructor TShelf.Destroy;
begin
  FBooks.Free;
  inherited;
end;
{$ENDIF}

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

{$IFDEF DEBUG}
procedure TShelf.Dump;
begin
  Writeln(FBooks.Count);
end;
{$ENDIF}

initialization
  Assert(SizeOf(Integer) = 4);
end.
