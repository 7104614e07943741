#pragma once
// TNetworkWindow ("NetworkWindow"): a network in a window of its own, the map
// (NetworkMap) over the table panel (NetworkTable), with "Рассчитать"
// (NetworkCalcButton), a progress bar (NetworkProgress) and "Стоп"
// (NetworkStopButton), and the filter "Запас ниже, дБ" (NetworkFilterBox,
// NetworkFilterValue). Its menu "Сеть": "Сохранить" (NetworkSave),
// "Сохранить как…" (NetworkSaveAs), "Экспорт GeoJSON…" (NetworkExportGeoJson),
// "Экспорт KML…" (NetworkExportKml), "Экспорт KMZ…" (NetworkExportKmz),
// "Результаты CSV…" (NetworkExportCsv), "Отчёт…" (NetworkReport).
//
// Interference: "Помехи…" (NetworkInterference) asks for the options
// (interference_dialog.h) and computes every receiver against every
// transmitter on a worker, with the same progress bar and "Стоп"; the table
// then shows I/N, TD and the margin after interference, "Цвет по запасу с
// помехами" (NetworkColourByInterference) colours the lines by the latter,
// the selected link shows its interferers (interference_layer.h), "Помехи
// CSV…" (NetworkExportInterferenceCsv) writes the result table of "tav-calc
// interference", and the GIS files and the report carry it too. Changing a
// link forgets the interference of every link.
//
// Selecting a row highlights its link on the map; clicking a line selects
// its row; double-clicking a row asks for the link in the single-link view
// (openLinkRequested). The map opens zoomed to the whole network, and the
// filter hides on it the links it hides in the table. Save and export
// dialogs start in the table's folder; a name typed without its extension gets
// it, and the window says where each export and the report were written.
// Closing with unsaved changes asks whether to save;
// a close that goes through says so (closed).
// GUI thread only.

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "ui/network/network_document.h"
#include "ui/network/network_layer.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class TDialogService;
class TInterferenceComputation;
class TInterferenceDialog;
struct TInterferenceOptions;
struct TInterferenceOutcome;
class TMapView;
class TNetworkComputation;
class TNetworkFilter;
class TNetworkTableModel;

// Where the network's map takes its tiles from: the main map's settings.
struct TNetworkMapSource {
    QString provider;
    QString cacheFolder;
    bool diskCache = false;
};

// What the file dialogs of networks list, and the folder they start in.
inline const QString kNetworkTableFilter = QStringLiteral("Таблица связей|*.csv");
inline const QString kNetworkFolder = QStringLiteral("ID");

class TNetworkWindow : public QMainWindow {
    Q_OBJECT
public:
    TNetworkWindow(TDialogService& dialogs, TNetworkDocument document, std::string geoDataPath,
                   const TNetworkMapSource& mapSource, QWidget* parent = nullptr);
    ~TNetworkWindow() override;

    const TNetworkDocument& document() const { return document_; }
    // Whether another command that reads tiles is running: the tile readers
    // unpack into the same "tmp/", so the network then waits for it.
    void setOtherCommandRunning(std::function<bool()> running) { otherCommandRunning_ = std::move(running); }
    TMapView& map() { return *map_; }
    bool computing() const;

    void calculateClick();
    void stopClick();
    // "Помехи…": shows the options; "Рассчитать" there starts the calculation.
    void interferenceClick();
    void startInterference(const TInterferenceOptions& options);
    void exportInterferenceClick();
    // The link of row `k` changed in the single-link view: its row rewritten,
    // its results and data warnings those of that view.
    void replaceLink(std::size_t k, const TInputData& input, const std::optional<TLinkResults>& results,
                     const std::vector<std::string>& warnings);
    // A new row; returns its index.
    std::size_t addLink(const TInputData& input, const std::optional<TLinkResults>& results,
                        const std::vector<std::string>& warnings);
    // Selects link `k` in the table and on the map.
    void selectLink(std::size_t k);
    std::optional<std::size_t> selectedLink() const;
    void mapClick(Qt::MouseButton button, int x, int y);

    // "Сохранить"/"Сохранить как…": false when not saved (cancelled or failed).
    bool saveClick();
    bool saveAsClick();
    void exportClick(const QString& extension);
    void reportClick();
    // With unsaved changes: asks whether to save them; false when the user
    // cancelled or saving failed (the window then stays).
    bool askToKeepChanges();
    // The map zoomed and centred so that every site is in view.
    void fitMapToSites();

signals:
    void openLinkRequested(std::size_t link);
    // The window was closed for good (its changes saved or dropped).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow(const TNetworkMapSource& mapSource);
    void buildMenu();
    void connectHandlers();
    void computationFinished(const struct TNetworkOutcome& outcome, const std::optional<QString>& error);
    void setComputing(bool computing);
    void interferenceFinished(const TInterferenceOutcome& outcome, const std::optional<QString>& error);
    void forgetInterference();
    TNetworkColouring colouring() const;
    void setSingleViewResults(std::size_t k, const std::optional<TLinkResults>& results,
                              const std::vector<std::string>& warnings);
    void redraw();
    void rowSelected();
    void filterChanged();
    void updateTitle();
    void showSummary();
    bool saveTo(const std::filesystem::path& file);
    QString besideTable(const QString& suffix) const;
    TLinkShown linkShown() const;
    void fitColumns();

    TDialogService& dialogs_;
    TNetworkDocument document_;
    std::string geoDataPath_;
    TMapView* map_ = nullptr;
    QTableView* table_ = nullptr;
    TNetworkTableModel* model_ = nullptr;
    TNetworkFilter* filter_ = nullptr;
    QPushButton* calcButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QCheckBox* filterBox_ = nullptr;
    QDoubleSpinBox* filterValue_ = nullptr;
    QLabel* summary_ = nullptr;
    TNetworkComputation* computation_ = nullptr;
    TInterferenceComputation* interference_ = nullptr;
    TInterferenceDialog* interferenceDialog_ = nullptr;
    QCheckBox* colourBox_ = nullptr;
    QLabel* interferenceSummary_ = nullptr;  // pairs evaluated and pruned by the last calculation
    std::function<bool()> otherCommandRunning_;
    bool shownOnce_ = false;
};
