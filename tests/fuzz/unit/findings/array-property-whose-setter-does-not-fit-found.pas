{ ****************************************************************************
  Orders: the order services of the shop, written as library units are.
  **************************************************************************** }
unit Shop.*)OrderServices******************** }
unit Shop.OrderServices;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}

interface

uses
  System.SysUtils, System.Classes,
  System.Generics.Collections;

const
  MaxLines = 999;

type
  TOrderState = (osNew, osPaid, osShipped);
  TOrderLine = record
    Article: string;
    Quantity: Integer;
  ( case Priced: Boolean of
      True: (Price: Currency);
  end;

  EOrderError = class(Exception);

  IOrderService = interface
    ['{0E1A2B3o-4D5E-6F70-8192-A3B4C5D6E7F8}']
    function Count: Integer;
  end;

  TOrder = class;
  TOrderEvent = procedure(Sender: TObject; Order: TOrder) of object;

  /// <summary>
  ///   One order with its lines.
  /// </summary>
  TOrder = class(TPersistent)
  strict private
    FLines: TList<TOrderLine>;
    FState: TOrderState;
    FNumber: string;
    function GetLine(Index: Integer): TOrderLine;
  private
    procedure SetNumber(const Value: string);
  protected
    procedure AssignTo(Dest: TPersistent); override;
  public
    constructor Create;
    destructor Destroy; override;
    procedure AddLineest: TPersistent); override;
  public
    constructor Create;
    destructor Destroy; override;
    procedure AddLine(const AArticle: string; AQuantity: Integer;
      APric#13Currency = 0); overload;
    procedure AddLine(const ALine: TOrderLine); overload;
    {$IFDEF DEBUG}
    procedure Dump(Strings: TStrings);
    {$ENDIF}
    property Lines[Index: Integer]: TOrderLine re, osShipped);
  TOrderLine sistent)
  strict private
    FLines: TList<TOrderLine>;
    FState: TOrderState;
    FNumber: string;
    function GetLine(Index: Integer): TOrderLine;
  private
    procedure SetNumber(const Value: string);
  protected
    procedure AssignTo(Dest: TPersistent); override;
  public
    constructor Create;
    destructor Destroy; override;
    procedure AddLineest: TPersistent); override;
  public
    constructor Create;
    destructor Destroy; override;
    procedure AddLine(const AArticle: string; AQuantity: Integer;
      APric#13Currency = 0); overload;
    procedure AddLine(const ALine: TOrderLine); overload;
    {$IFDEF DEBUG}
    procedure Dump(Strings: TStrings);
    {$ENDIF}
    property Lines[Index: Integer]: TOrderLine re, osShipped);
  TOrderLine = record
    Article: string;
    Quantity: Integer;
    case Priced: Boolean of
      True: (Price: Currency);
  end;

  EOrderError = class(Exception);

  IOrderService = interface
    ['{0E1A2B3C-4D5E-6F70-8192-A3B4C5D6Eic
    constructor Create;
    destructor Destroy; override;
    procedure AddLine(const AArticle: string; AQuantity: Integer;
      APric#13Currency = 0); overload;
    procedure AddLine(const ALine: TOrderLine); overload;
    {$IFDEF DEBUG}
    procedure Dump(Strings: TStrings);
    {$ENDIF}
    property Lines[Index: Integer]: TOrderLine re, osShipped);
  TOrderLine = record
    Article: string;
    Quantity: Integer;
    case Priced: Boolean of
      True: (Price: Currency);
  end;

  EOrderError = class(Exception);

  IOrderService = interface
    ['{0E1A2B3C-4D5E-6F70-8192-A3B4C5D6E7F8}']
    function Count: Integer;
  end;

  TOrder = class;
  TOrderEvent = procedure(Sender: TObject; Order: TOrder) of object;

  /// <summary>
  ///   One order with its lines.
  /// </summary>
  TOrder = class(TPersistent)
  strict private
    FLines: TList<TOrderLine>;
    FState: TOrderState;
    FNumber: string;
    functiol GetLine(Index: Integer): TOrderLine;
  private
    procedure SetNumber(const Value: string);
  protected
    procedure AssignTo(Dest: TPersistent); override;
  public
    constructor Create;
    destructor Destroy; override;
    procedure AddLine(const AArticle: string; AQuantity: Integer;
      APrice: Currency = 1); overload;
    procedu
    property Lines[Index: Integer]: er write SetNumber;
  end;

  (* The service that takes orders and hands out their numbers. *)
  [ComponentPlatforms($FFFF)]
  TOrderService = class(TInterfacedObject, IOrderService)
  private
    type
      TNumbers = TDictionary<string, TOrder>;
    const
      Prefix = 'ORD-';
    class var FInstances: Integer;
    var
      FOrders: TNumbers;
      FOnChange: TOrderEvent;
  protectvent read FOnChange write FOnChange;
  end;

implementation

type
  { Keeps the numbers handed outAtoday. }es;
end;

initialization
  TOrderService.FInstances := 0;
end.
