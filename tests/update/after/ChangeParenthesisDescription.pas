unit Doc;

interface

type
  /// <summary>
  ///   Ein Dokument.
  /// </summary>
  TDoc = class(TObject)
  public
    procedure Print;
  end;

  (*
    Eine Seite
    mit Nummer.
  *)
  TPage = class(TObject)
  public
    Number: Integer;
  end;

implementation

procedure TDoc.Print;
begin
end;

end.
