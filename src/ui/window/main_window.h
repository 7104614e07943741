#pragma once
// TForm1: the main window "Мельдан  (TAV) v1.00", a client area of
// 1280 x 680 with the panels in fixed places; the window opens centred at that
// size wherever the screen has room for it (beside its panels and the window
// manager's frame), and otherwise at the largest size that fits (down to
// 800 x 480), scrolling the client area. It owns the link session (every
// record of the link) and shows it: the map view MapView1 or the height-map
// picture Image1 on the left with the pointer read-outs and the command panel
// under it, the input panel GroupBox2 and the results panel GroupBox12 in the
// middle, the profile chart Chart1 and the margin chart Chart2 on the right,
// and the menu bar.
//
// Construction runs the start-up (FormCreate: geoData.cfg, the tile cache,
// tav.cfg, the map and the fields) and then creates the tool dialogs (About,
// obstacles, free-space loss, coordinates, decibels). Without a GeoData folder
// the start asks nothing: the welcome panel over the charts offers the ways
// to one, and on a first start (no tav.cfg) the map shows no link.
// Closing the window writes tav.cfg (FormClose). Files without a folder
// (geoData.cfg, tav.cfg, "ID") are relative to
// the current working folder.
//
// "Загрузить базы" and "Рассчитать" run their engine work on a worker thread
// with a progress bar and a stop button; meanwhile the commands, fields and
// menu items that would change what the worker reads, and panning or zooming
// the map, are disabled. Every error of a command is shown through the dialog
// service with its message. GUI thread only.

#include "ui/window/session_header.h"
#include "core/presets.h"
#include "ui/window/stop_summary.h"

#include <QMainWindow>
#include <QMargins>

#include <memory>
#include <optional>

class QChartView;
class QLabel;
class TCommandPanel;
class TCommandRunner;
class TDialogService;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class THeightMapImage;
class TInputPanel;
class TMapView;
class TNetworkWindow;
class TPointerLock;
class TReadoutPanel;
class TDataWarningLine;
class TWelcomePanel;
class TResultsView;
struct TMainMenu;
struct TCalcPlan;
struct TLatLon;
struct TZonesDone;
enum class TExportFormat;

// The overlay group of the stations and the path line on the map.
inline constexpr int kSystemOverlayGroup = 20;
// The overlay group of the communication zones, replaced by each calculation
// of zones.
inline constexpr int kZoneOverlayGroup = 19;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(TDialogService& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    TLinkSession& session() { return session_; }
    const TLinkSession& session() const { return session_; }
    bool commandRunning() const;

    // The window's operations, by the names of their controls and events.
    void FormCreate();
    void FormClose();
    void Button1Click();  // "Загрузить базы"
    void Button2Click();  // "Рассчитать"
    void Button4Click();  // "Очистить всё"
    void StopButtonClick();
    void traceClear();
    void ClearAll();
    bool GetID();  // false when a field holds no number (the check line names it)
    void SetID();
    void showHeightMap();
    void AddLine(bool black, double lat1, double lon1, double lat2, double lon2);

    void MapView1Change();
    void MapView1ZoomChange();
    void MapView1MouseMove(int x, int y);
    void MapView1MouseUp(Qt::MouseButton button, int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(Qt::MouseButton button, int x, int y);

    void presetClick(const TPreset& preset);  // "МВ", "ДМВ", "СМВ", "ММВ" (MenuItem7 ... MenuItem10)
    void providerClick(const QString& name);  // menu "Провайдер"
    void MenuItem12Click();  // "Открыть файл ИД"
    void MenuItem13Click();  // "Сохранить файл ИД"
    void MenuItem14Click();  // "Сохранить отчет"
    void settingsClick();    // "Настройки…"
    void exportClick(TExportFormat format);  // the items of "Экспорт"
    void openNetworkClick();    // "Открыть сеть…"
    void saveToNetworkClick();  // "Сохранить в сеть"
    void addToNetworkClick();   // "Добавить в сеть"
    // Link `k` of the open network in this window: its input in the fields, its
    // area loaded and the link calculated.
    void openNetworkLink(std::size_t k);
    TNetworkWindow* networkWindow() const { return network_; }
    void MenuItem15Click();  // "Выход"
    void MenuItem21Click();  // "Ослабление в свободном пространстве"
    void MenuItem22Click();  // "Децибелы"
    void buildGeoDataClick();  // "Построить GeoData…"
    void fetchGeoDataClick();  // "Загрузить данные для области…": the map's area
    void MenuItem23Click();  // "Пересчет координат"
    void MenuItem24Click();  // "Дополнительные препятствия"
    void antennasClick(int station);  // "Антенны станции N…"
    void MenuItem71Click();  // "О программе"
    void MenuItem72Click();  // "Краткое руководство"

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The proposed file name in lastSaveFolder_, and remembering the folder of a chosen file.
    QString inLastSaveFolder(const QString& fileName) const;
    void rememberSaveFolder(const QString& chosenFile);
    // Construction.
    void buildWindow();
    void buildMenu();
    void fitWindowToScreen();
    QSize wholeWindowSize() const;
    void connectHandlers();
    void createToolDialogs();

    // Window states.
    void setLoadedState(bool loaded);
    void useGeoDataFolder(const std::string& geoDataPath);
    void useChosenGeoDataFolder(const std::string& folder);
    void setCommandRunning(bool running);
    void hidePointerLabels();
    void placeStationMarkers();
    void redrawStationsAndPath();
    void centreMapOnStations();

    // The commands' steps on the GUI thread.
    void startLoad(const TMapEdges& area, bool calculateAfter);
    bool loadLinkAreaFirst();
    void loadFinished(std::optional<THeightMap> loaded, const std::optional<QString>& error, bool calculateAfter);
    void showStopLine(const QString& text);
    void showLinkDataWarnings(bool zones);
    void markResultsStale(const QString& change);
    void showStaleLine();
    void setResultsCurrent();
    void setResultsFaded(bool faded);
    void welcomeOpenFolderClick();  // the welcome panel's "Открыть папку GeoData…"
    void clearZones();
    void calcClimateReady(bool onHeightMap);
    void calcTraceReady(const TTraceOutput& trace);
    void calcMarginReady(const std::vector<TChartSeries>& series);
    void calcZonesReady(const TZonesDone& zones, bool onHeightMap, bool raster);
    void calcFinished(const std::optional<QString>& error, bool zonesWanted);
    TCalcControl progressControl(TCommandRunner& runner, std::stop_token stop);

    // Zones (main_window_zones.cpp).
    void readZoneView();
    void ZoneGridBoxChange();
    void drawZoneMarks(const std::vector<TZoneMarks>& zones, bool onHeightMap);
    void drawZoneRasters(const TZonesDone& zones, bool onHeightMap);

    // Pointer read-outs and station placing.
    void showPointerPosition(double latDeg, double lonDeg);
    void showPointerReadouts(int x, int y, bool overMap);
    // The margins of the node nearest to pixel (x, y); over the map the
    // pointer's position picks the node of a grid finer than 65 x 65.
    void showZoneMargins(int x, int y, const std::optional<TLatLon>& mapPosition);
    std::optional<int> askStationNumber(Qt::MouseButton button);
    void moveStation(int station, double latDeg, double lonDeg);

    void showError(const QString& message);

    // Networks (network/main_window_network.cpp).
    void showNetwork(std::unique_ptr<TNetworkWindow> window);
    void forgetNetwork();
    void updateNetworkItems();
    std::optional<TLinkResults> currentResults() const;
    std::vector<std::string> currentWarnings() const;

    TDialogService& dialogs_;
    TLinkSession session_;

    TMapView* MapView1 = nullptr;
    THeightMapImage* Image1 = nullptr;
    TInputPanel* GroupBox2 = nullptr;
    QLabel* Label4 = nullptr;
    // Over the note after "Стоп" ended a calculation, or when "Рассчитать"
    // loaded the link's area first.
    QLabel* StopLine = nullptr;
    // Over the note: what the loaded data lack, under the stop line.
    TDataWarningLine* DataLine = nullptr;
    TWelcomePanel* welcome_ = nullptr;
    // Why the results shown are out of date; empty while they are current.
    QString staleChange_;
    TResultsView* GroupBox12 = nullptr;
    QChartView* Chart1 = nullptr;
    QChartView* Chart2 = nullptr;
    TCommandPanel* GroupBox1 = nullptr;
    TReadoutPanel* GroupBox5 = nullptr;
    QLabel* Image2 = nullptr;
    std::unique_ptr<TMainMenu> menu_;
    bool placedOnScreen_ = false;  // sized and centred at the first showing
    QMargins fittedFrame_;         // the window manager's frame it was last fitted with
    // The folder of the last report or export saved in this run; the next
    // save dialog of either starts there (empty: the working folder).
    QString lastSaveFolder_;
    TPointerLock* pointerLock_ = nullptr;
    TCalcDelivered delivered_;  // by the calculation under way or the last one
    std::optional<TInputData> calculatedInput_;  // the input of the last calculation that gave results
    bool calculateAfterLoad_ = false;             // a link opened from the network: calculate once loaded

    TNetworkWindow* network_ = nullptr;  // the open network, a window of its own
    std::optional<std::size_t> openedLink_;  // the network's row shown in this window
    bool loadingLinkArea_ = false;  // "Рассчитать" is loading the link's area first

    TForm2* form2_ = nullptr;
    TForm3* form3_ = nullptr;
    TForm4* form4_ = nullptr;
    TForm5* form5_ = nullptr;
    TForm6* form6_ = nullptr;

    std::unique_ptr<TCommandRunner> runner_;  // declared last: joins its worker before the session goes
};
