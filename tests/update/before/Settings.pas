unit Settings;

interface

uses
  System.SysUtils, System.Classes;

type
  // Einstellungen für alle Fenster: die Klasse hält sie, nicht ihre Objekte.
  TSettings = class(TObject)
  private
    FTitle: string;
    class var
      FInstanceCount: Integer;
      FFolder: string;
    class var FTheme: string;
    class var FStyle: Integer;
    class function GetDefaultFolder: string; static;
    class procedure SetTheme(const Value: string); static;
  public
    constructor Create;
    class property InstanceCount: Integer read FInstanceCount;
    class property Folder: string read FFolder write FFolder;
    class property DefaultFolder: string read GetDefaultFolder;
    class property Theme: string read FTheme write SetTheme;
    class property Style: Integer read FStyle write FStyle;
    property Title: string read FTitle write FTitle;
  end;

implementation

constructor TSettings.Create;
begin
  inherited Create;
  Inc(FInstanceCount);
end;

class function TSettings.GetDefaultFolder: string;
begin
  Result := 'Einstellungen';
end;

class procedure TSettings.SetTheme(const Value: string);
begin
  if FTheme <> Value then
    FTheme := Value;
end;

end.
