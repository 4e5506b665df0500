unit Settings;

interface

uses
  System.SysUtils, System.Classes;

type
  // Einstellungen für alle Fenster: die Klasse hält sie, nicht ihre Objekte.
  TSettings = class(TObject)
  private
    FTitle: string;
    FHeight: Integer;
    FWidth: Integer;
    class var
      FInstanceCount: Integer;
      FFolder: string;
    class var FTheme: string;
    class var FStyle: Integer;
    class var FLanguage: string;
    class function GetDefaultFolder: string; static;
    class procedure SetTheme(const Value: string); static;
    class procedure SetLanguage(const Value: string); static;
    procedure SetHeight(const Value: Integer);
    class property Language : string read FLanguage write SetLanguage;
    property Height : Integer read FHeight write SetHeight;
    class procedure SetVersion(const Value: Integer); static;
    procedure SetWidth(const Value: Integer);
  public
    class var FVersion: Integer;
    constructor Create;
    class property InstanceCount: Integer read FInstanceCount;
    class property Folder: string read FFolder write FFolder;
    class property DefaultFolder: string read GetDefaultFolder;
    class property Theme: string read FTheme write SetTheme;
    class property Style: Integer read FStyle write FStyle;
    property Title: string read FTitle write FTitle;
    class property Version : Integer read FVersion write SetVersion;
    property Width : Integer read FWidth write SetWidth;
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

class procedure TSettings.SetLanguage(const Value: string);
begin
  if FLanguage <> Value then
  begin
    FLanguage := Value;
  end;
end;

class procedure TSettings.SetVersion(const Value: Integer);
begin
  if FVersion <> Value then
  begin
    FVersion := Value;
  end;
end;

procedure TSettings.SetHeight(const Value: Integer);
begin
  if FHeight <> Value then
  begin
    FHeight := Value;
  end;
end;

procedure TSettings.SetWidth(const Value: Integer);
begin
  if FWidth <> Value then
  begin
    FWidth := Value;
  end;
end;

end.
