unit G;
interface
type
  TA = class(TComponent)
  private
    type
      TInner = class procedure X; end;
      TRec = record case Byte of 0: (I: Integer); end;
    const
      Limit = 10;
      Typed: array[0..1] of string = ('a', 'b');
    class var FCount: Integer;
    var
      FItems, FMore: TList;
    procedure IInterface._AddRef = AddRef;
  public
    class function Make: TA; static;
    class property Count: Integer read FCount;
    property Items[Index: Integer]: TObject read GetItem; default;
    property Align;
    property Tag default 0;
    class operator Add(A, B: TA): TA;
  end;
implementation
end.
