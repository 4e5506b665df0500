unit Doc;

interface

type
  /// <summary>
  ///   Ein Dokument mit Seiten.
  /// </summary>
  TDoc = class(TObject)
  public
    procedure Print;
  end;

  (* Eine Seite. *)
  TPage = class(TObject)
  public
    Number: Integer;
  end;

implementation

procedure TDoc.Print;
begin
end;

end.
