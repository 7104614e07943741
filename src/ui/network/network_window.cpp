/*
 * Runs a window around one network document and keeps a map, a sortable table and a few labels in
 * step with it. The two calculations started here report back through callbacks, which copy the
 * outcome into the document's links, reset the table model and redraw the map. A link is known by
 * its position in document_.links(), so a table row goes through the filter's mapping before it is
 * used as one. Changes that come in through replaceLink and addLink drop all interference figures,
 * then refresh table, map, title and summary. File commands ask for a name, write, and turn a
 * TavError into a message.
 */
#include "ui/network/network_window.h"

#include "base/tav_error.h"
#include "export/file_extension.h"
#include "ui/window/dialog_service.h"
#include "ui/mapview/map_view.h"
#include "ui/network/interference_computation.h"
#include "ui/network/interference_dialog.h"
#include "ui/network/interference_layer.h"
#include "ui/network/network_computation.h"
#include "ui/network/network_files.h"
#include "ui/network/network_layer.h"
#include "ui/network/network_table_model.h"
#include "ui/window/screen_room.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMapHeight = 460;
constexpr int kTableHeight = 260;
constexpr int kWindowWidth = 1100;
// The status and warning columns start no wider than this; the view elides
// the rest, the tooltip shows it whole.
constexpr int kTextColumnMaxPx = 320;

QPushButton* commandButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// The menu owns the action it creates; the pointer returned here is just for connecting it.
QAction* menuAction(QMenu& menu, const char* name, const QString& text)
{
    QAction* action = menu.addAction(text);
    action->setObjectName(name);
    return action;
}

// The chosen file with `extension` added when it has another one or none.
std::filesystem::path chosenFilePath(const QString& chosen, const QString& extension)
{
    std::filesystem::path file(chosen.toStdString());
    // The extension is appended, not swapped: with ".csv" the name "net.v2" becomes "net.v2.csv",
    // so nothing the user typed is lost.
    if (lowerCaseExtension(file) != extension.toStdString())
        file += extension.toStdString();
    return file;
}

// The file as the user finds it again: its absolute path.
QString writtenFileText(const std::filesystem::path& file)
{
    // The error_code overload does not throw for a path that cannot be resolved; it gives an empty
    // path, and the text then falls back to the file as it was passed.
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ignored);
    return QString::fromStdString((absolute.empty() ? file : absolute).string());
}

}  // namespace

// The order of the calls matters. The document is in place before buildWindow hands its links to
// the model and the filter, and connectHandlers and redraw use widgets that buildWindow has made.
TNetworkWindow::TNetworkWindow(TDialogService& dialogs, TNetworkDocument document, std::string geoDataPath,
                               const TNetworkMapSource& mapSource, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), document_(std::move(document)), geoDataPath_(std::move(geoDataPath)),
      computation_(new TNetworkComputation(this)), interference_(new TInterferenceComputation(this)),
      interferenceDialog_(new TInterferenceDialog(this))
{
    setObjectName("NetworkWindow");
    // Keeps this a window of its own even when a parent is given.
    setWindowFlag(Qt::Window);
    buildWindow(mapSource);
    buildMenu();
    connectHandlers();
    updateTitle();
    redraw();
    fitColumns();
    showSummary();
}

TNetworkWindow::~TNetworkWindow() = default;

// Both calculations share the progress bar and the stop button, so each of them checks this before
// it starts and just one runs at a time.
bool TNetworkWindow::computing() const { return computation_->isRunning() || interference_->isRunning(); }

void TNetworkWindow::buildWindow(const TNetworkMapSource& mapSource)
{
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    auto* commands = new QHBoxLayout;
    calcButton_ = commandButton("NetworkCalcButton", "Рассчитать", client);
    stopButton_ = commandButton("NetworkStopButton", "Стоп", client);
    stopButton_->hide();
    progress_ = new QProgressBar(client);
    progress_->setObjectName("NetworkProgress");
    progress_->hide();
    filterBox_ = new QCheckBox("Запас ниже, дБ:", client);
    filterBox_->setObjectName("NetworkFilterBox");
    filterValue_ = new QDoubleSpinBox(client);
    filterValue_->setObjectName("NetworkFilterValue");
    filterValue_->setRange(-200, 200);
    filterValue_->setDecimals(1);
    // Set before connectHandlers runs, so the starting value does not set off filterChanged.
    filterValue_->setValue(kStrongMarginDb);
    summary_ = new QLabel(client);
    summary_->setObjectName("NetworkSummary");
    interferenceSummary_ = new QLabel(client);
    interferenceSummary_->setObjectName("NetworkInterferenceSummary");
    colourBox_ = new QCheckBox("Цвет по запасу с помехами", client);
    colourBox_->setObjectName("NetworkColourByInterference");
    // The list type is spelled out because the pointers have different classes, and a plain braced
    // list of them has no common type to deduce.
    for (QWidget* widget : std::initializer_list<QWidget*>{calcButton_, stopButton_, progress_})
        commands->addWidget(widget);
    // The stretch takes up the spare width: buttons and progress stay on the left, summaries and
    // filter go to the right.
    commands->addStretch();
    for (QWidget* widget :
         std::initializer_list<QWidget*>{summary_, interferenceSummary_, colourBox_, filterBox_, filterValue_})
        commands->addWidget(widget);
    column->addLayout(commands);

    auto* splitter = new QSplitter(Qt::Vertical, client);
    map_ = new TMapView(splitter);
    map_->setObjectName("NetworkMap");
    map_->setProvider(mapSource.provider);
    map_->setCacheFolder(mapSource.cacheFolder);
    map_->setDiskCacheEnabled(mapSource.diskCache);
    map_->setMinimumHeight(200);
    table_ = new QTableView(splitter);
    table_->setObjectName("NetworkTable");
    // Row k of this model is link k of the document. Sorting and filtering happen in filter_
    // alone, so rows of the view have to be mapped back before they index the links.
    model_ = new TNetworkTableModel(document_.links(), this);
    filter_ = new TNetworkFilter(document_.links(), this);
    filter_->setSourceModel(model_);
    table_->setModel(filter_);
    table_->setSortingEnabled(true);
    // Enabling sorting has already sorted by the header's current section; this call then sets the
    // order the window opens with.
    table_->sortByColumn(int(TNetworkColumn::row), Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // selectedLink relies on single selection: it reads the first selected row and looks no
    // further.
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->horizontalHeader()->setStretchLastSection(true);
    splitter->setSizes({kMapHeight, kTableHeight});
    column->addWidget(splitter);
    setCentralWidget(client);
    // Asks for 1100 by 800 pixels (460 + 260 + 80 high) and takes less in either direction when
    // roomOnScreen has less to offer.
    resize(QSize(kWindowWidth, kMapHeight + kTableHeight + 80).boundedTo(roomOnScreen(*this)));
}

void TNetworkWindow::buildMenu()
{
    QMenu& menu = *menuBar()->addMenu("Сеть");
    connect(menuAction(menu, "NetworkSave", "Сохранить"), &QAction::triggered, this, [this] { saveClick(); });
    connect(menuAction(menu, "NetworkSaveAs", "Сохранить как…"), &QAction::triggered, this, [this] { saveAsClick(); });
    menu.addSeparator();
    connect(menuAction(menu, "NetworkInterference", "Помехи…"), &QAction::triggered, this,
            &TNetworkWindow::interferenceClick);
    menu.addSeparator();
    // The extension is the whole difference between these export commands: exportClick derives the
    // dialog filter, the suggested name and the writer from it.
    connect(menuAction(menu, "NetworkExportGeoJson", "Экспорт GeoJSON…"), &QAction::triggered, this,
            [this] { exportClick(".geojson"); });
    connect(menuAction(menu, "NetworkExportKml", "Экспорт KML…"), &QAction::triggered, this,
            [this] { exportClick(".kml"); });
    connect(menuAction(menu, "NetworkExportKmz", "Экспорт KMZ…"), &QAction::triggered, this,
            [this] { exportClick(".kmz"); });
    connect(menuAction(menu, "NetworkExportCsv", "Результаты CSV…"), &QAction::triggered, this,
            [this] { exportClick(".csv"); });
    connect(menuAction(menu, "NetworkExportInterferenceCsv", "Помехи CSV…"), &QAction::triggered, this,
            &TNetworkWindow::exportInterferenceClick);
    connect(menuAction(menu, "NetworkReport", "Отчёт…"), &QAction::triggered, this, [this] { reportClick(); });
}

void TNetworkWindow::connectHandlers()
{
    connect(calcButton_, &QPushButton::clicked, this, &TNetworkWindow::calculateClick);
    connect(stopButton_, &QPushButton::clicked, this, &TNetworkWindow::stopClick);
    connect(filterBox_, &QCheckBox::toggled, this, &TNetworkWindow::filterChanged);
    connect(colourBox_, &QCheckBox::toggled, this, &TNetworkWindow::redraw);
    // The options dialog is opened without waiting for it, so the calculation starts from its
    // accepted signal; cancelling the dialog starts nothing.
    connect(interferenceDialog_, &QDialog::accepted, this,
            [this] { startInterference(interferenceDialog_->options()); });
    connect(filterValue_, &QDoubleSpinBox::valueChanged, this, &TNetworkWindow::filterChanged);
    // The selection model exists only after setModel in buildWindow. Setting another model on the
    // table later would bring a new selection model and leave this connection on the old one.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TNetworkWindow::rowSelected);
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // The index counts rows as sorted and filtered. If link 7 is shown in the top row,
        // index.row() is 0 and the signal must still carry 7.
        emit openLinkRequested(std::size_t(filter_->mapToSource(index).row()));
    });
    connect(map_, &TMapView::buttonReleased, this, &TNetworkWindow::mapClick);
}

void TNetworkWindow::calculateClick()
{
    if (computing())
        return;
    // The function is optional, and calling an empty std::function throws, so it is tested before
    // the call.
    if (otherCommandRunning_ && otherCommandRunning_()) {
        dialogs_.showError("Расчёт сети начнётся, когда закончится команда главного окна.");
        return;
    }
    // Comes before start, so that the progress callback finds the bar already visible and reset.
    setComputing(true);
    computation_->start(
        document_.links(), geoDataPath_, document_.loadsMapView(),
        [this](std::size_t done, std::size_t total) {
            // Replaces the 0 to 0 range left by setComputing, which shows a busy bar, with the
            // real number of steps.
            progress_->setRange(0, int(total));
            progress_->setValue(int(done));
        },
        [this](const TNetworkOutcome& outcome, const std::optional<QString>& error) {
            computationFinished(outcome, error);
        });
}

// Only asks for a stop. The window goes on counting as computing until the calculation ends, and
// its finishing callback restores the button through setComputing.
void TNetworkWindow::stopClick()
{
    if (!computing())
        return;
    computation_->requestStop();
    interference_->requestStop();
    stopButton_->setEnabled(false);
    stopButton_->setText("Стоп...");
}

void TNetworkWindow::computationFinished(const TNetworkOutcome& outcome, const std::optional<QString>& error)
{
    setComputing(false);
    std::vector<TNetworkLink>& links = document_.links();
    // Bounded by both sizes, so a shorter outcome is accepted: with 5 links and 3 statuses, links
    // 3 and 4 keep what they had. The results and warnings are read with the same k and must be at
    // least as long as the statuses.
    for (std::size_t k = 0; k < links.size() && k < outcome.status.size(); ++k) {
        links[k].results = outcome.results[k];
        links[k].status = outcome.status[k];
        links[k].warnings = outcome.warnings[k];
    }
    model_->linksReset();
    redraw();
    // After construction, this is the one place that refits the columns; single edits and
    // interference runs leave widths set by the user alone.
    fitColumns();
    showSummary();
    // Shown last, so that whatever was calculated before the error is already in the table and on
    // the map.
    if (error)
        dialogs_.showError(*error);
}

void TNetworkWindow::interferenceClick()
{
    if (computing())
        return;
    // Returns at once; the run begins in startInterference when the dialog is accepted.
    interferenceDialog_->open();
}

void TNetworkWindow::startInterference(const TInterferenceOptions& options)
{
    // Checked again although interferenceClick has done so: a calculation may have begun while the
    // dialog was open, and this method can also be called directly.
    if (computing())
        return;
    if (otherCommandRunning_ && otherCommandRunning_()) {
        dialogs_.showError("Расчёт помех начнётся, когда закончится команда главного окна.");
        return;
    }
    setComputing(true);
    // Must follow setComputing, which has just set the text of the network calculation. The bar
    // itself fills in %v and %m with its value and maximum.
    progress_->setFormat("Помехи, приёмники: %v из %m");
    interference_->start(
        document_.links(), geoDataPath_, options,
        [this](std::size_t done, std::size_t total) {
            progress_->setRange(0, int(total));
            progress_->setValue(int(done));
        },
        [this](const TInterferenceOutcome& outcome, const std::optional<QString>& error) {
            interferenceFinished(outcome, error);
        });
}

void TNetworkWindow::interferenceFinished(const TInterferenceOutcome& outcome, const std::optional<QString>& error)
{
    setComputing(false);
    std::vector<TNetworkLink>& links = document_.links();
    std::size_t computed = 0;
    for (std::size_t k = 0; k < links.size() && k < outcome.links.size(); ++k) {
        // An empty entry is copied too, so a link this run did not reach loses its figure from an
        // earlier run and old and new figures do not mix.
        links[k].interference = outcome.links[k];
        computed += outcome.links[k] ? 1 : 0;
    }
    interferenceSummary_->setText(
        QStringLiteral("Помехи: связей %1 из %2, пар %3, отброшено оценкой %4  ")
            .arg(computed)
            .arg(links.size())
            .arg(outcome.pairsEvaluated)
            .arg(outcome.pairsPruned));
    model_->linksReset();
    redraw();
    // Without an error, a missing result is taken as a stop by the user: 7 of 10 links give the
    // warning, 10 of 10 give no message.
    if (error)
        dialogs_.showError(*error);
    else if (computed < links.size())
        dialogs_.showWarning(QStringLiteral("Расчёт помех остановлен: рассчитано связей %1 из %2.")
                               .arg(computed)
                               .arg(links.size()));
}

// Every receiver depends on every transmitter: a changed link makes the whole
// calculation stale.
void TNetworkWindow::forgetInterference()
{
    // The map is not redrawn here; replaceLink and addLink do that once the link's own results are
    // in as well.
    for (TNetworkLink& link : document_.links())
        link.interference.reset();
    interferenceSummary_->clear();
}

TNetworkColouring TNetworkWindow::colouring() const
{
    return colourBox_->isChecked() ? TNetworkColouring::marginAfterInterference : TNetworkColouring::margin;
}

// Called with true before a start and with false on finishing. Both calls put the stop button and
// the bar back to their initial state, which undoes what stopClick and the last run left there.
void TNetworkWindow::setComputing(bool computing)
{
    calcButton_->setEnabled(!computing);
    stopButton_->setVisible(computing);
    stopButton_->setEnabled(true);
    stopButton_->setText("Стоп");
    progress_->setVisible(computing);
    // An equal minimum and maximum make the bar show plain activity until the first progress
    // report brings a total.
    progress_->setRange(0, 0);
    progress_->setFormat("Расчёт сети: %v из %m");
    // With the menu off, saving, exporting and opening the interference options cannot be chosen
    // from it while links are being calculated.
    menuBar()->setEnabled(!computing);
}

// Without results the status becomes empty and the warnings are dropped, even if some were passed
// in. The index k is not checked and must be that of an existing link.
void TNetworkWindow::setSingleViewResults(std::size_t k, const std::optional<TLinkResults>& results,
                                          const std::vector<std::string>& warnings)
{
    TNetworkLink& link = document_.links()[k];
    link.results = results;
    link.status = results ? "ok" : "";
    link.warnings = results ? warnings : std::vector<std::string>{};
}

// The model is told about the row only after input, interference and results are all in place, so
// the table never reads a half-changed link. The title comes after the document change because it
// shows the modified mark.
void TNetworkWindow::replaceLink(std::size_t k, const TInputData& input, const std::optional<TLinkResults>& results,
                                 const std::vector<std::string>& warnings)
{
    document_.replaceInput(k, input);
    forgetInterference();
    setSingleViewResults(k, results, warnings);
    model_->linkChanged(k);
    redraw();
    updateTitle();
    showSummary();
}

std::size_t TNetworkWindow::addLink(const TInputData& input, const std::optional<TLinkResults>& results,
                                    const std::vector<std::string>& warnings)
{
    const std::size_t k = document_.addLink(input);
    // A new link brings a transmitter that the earlier figures of the other links did not take
    // into account.
    forgetInterference();
    setSingleViewResults(k, results, warnings);
    // The number of rows has changed, so the model is reset as a whole, where replaceLink reports
    // a single row.
    model_->linksReset();
    redraw();
    updateTitle();
    showSummary();
    return k;
}

void TNetworkWindow::selectLink(std::size_t k)
{
    const QModelIndex index = filter_->mapFromSource(model_->index(int(k), 0));
    // The index is invalid when the filter hides the link. There is no row to select then, so the
    // highlight is drawn straight on the map. That has to come after clearSelection, because
    // dropping a selected row runs rowSelected, which would wipe the highlight.
    if (!index.isValid()) {
        table_->clearSelection();
        drawNetworkSelection(*map_, &document_.links()[k]);
        return;
    }
    // The map needs no call here: the selection change runs rowSelected, which draws the highlight
    // and the interferers.
    table_->selectRow(index.row());
    table_->scrollTo(index);
}

// Answers from the table alone, so a link that selectLink highlighted on the map while the filter
// hid its row is not reported.
std::optional<std::size_t> TNetworkWindow::selectedLink() const
{
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return std::size_t(filter_->mapToSource(rows.front()).row());
}

void TNetworkWindow::rowSelected()
{
    const std::optional<std::size_t> k = selectedLink();
    drawNetworkSelection(*map_, k ? &document_.links()[*k] : nullptr);
    drawInterferers(*map_, document_.links(), k ? &document_.links()[*k] : nullptr);
}

void TNetworkWindow::mapClick(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton)
        return;
    // Half a pixel is added to aim at the pixel's centre: a click at (10, 20) is looked up at
    // (10.5, 20.5). Passing linkShown keeps links hidden by the filter from being hit. A click
    // that finds no link leaves the selection as it is.
    const std::optional<std::size_t> k =
        linkNearPixel(*map_, document_.links(), QPointF(x + 0.5, y + 0.5), linkShown());
    if (k)
        selectLink(*k);
}

void TNetworkWindow::filterChanged()
{
    // With the box unticked no limit is passed, whatever the number beside it says. Ticked with
    // 6.5 in the field, the limit is 6.5 dB.
    filter_->setMarginBelowDb(filterBox_->isChecked() ? std::optional(filterValue_->value()) : std::nullopt);
    redraw();
}

TLinkShown TNetworkWindow::linkShown() const
{
    // Captures the filter pointer and not a copy of its state, so the answer follows the limit in
    // force when the map asks.
    return [filter = filter_](std::size_t k) { return filter->showsLink(k); };
}

void TNetworkWindow::redraw()
{
    drawNetwork(*map_, document_.links(), linkShown(), colouring());
    // Read afresh from the table after the lines are drawn, so the highlight and the interferers
    // match the row selected now, or vanish when there is none.
    rowSelected();
}

// Every column as wide as its header (with the sort arrow beside the text)
// and its cells, the long texts of status and warnings cut to a readable width.
void TNetworkWindow::fitColumns()
{
    table_->resizeColumnsToContents();
    // Cuts but never widens: a column of 500 pixels goes to 320, one of 90 stays at 90.
    for (const TNetworkColumn column : {TNetworkColumn::status, TNetworkColumn::warnings})
        table_->setColumnWidth(int(column), std::min(table_->columnWidth(int(column)), kTextColumnMaxPx));
}

void TNetworkWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The map has its size only now that the window is laid out.
    if (!event->spontaneous() && !shownOnce_) {
        // Later shows, such as after hiding the window, must not undo the user's own zoom and
        // position. Spontaneous events come from the window system, for example on restoring a
        // minimised window, and are passed over too.
        shownOnce_ = true;
        fitMapToSites();
    }
}

void TNetworkWindow::fitMapToSites()
{
    const std::vector<TNetworkSite> sites = networkSites(document_.links());
    if (sites.empty())
        return;
    const auto [south, north] = std::minmax_element(sites.begin(), sites.end(), [](const auto& a, const auto& b) {
        return a.latitudeDeg < b.latitudeDeg;
    });
    const auto [west, east] = std::minmax_element(sites.begin(), sites.end(), [](const auto& a, const auto& b) {
        return a.longitudeDeg < b.longitudeDeg;
    });
    // The middle of the bounding box in degrees: sites from 50 to 60 north give 55. With one site
    // all four edges coincide and the map centres on it.
    map_->setCenter((south->latitudeDeg + north->latitudeDeg) / 2, (west->longitudeDeg + east->longitudeDeg) / 2);
    // Leaves a margin of 20 pixels on each side: a map of 800 by 460 must hold the sites within
    // 760 by 420.
    const QRectF inner = QRectF(map_->rect()).adjusted(20, 20, -20, -20);
    // Goes from the closest zoom outwards and stops at the first that fits, which is the largest
    // possible. The zoom is set before the corners are converted to pixels, and two opposite
    // corners stand for the whole box. If none fits, the map stays at minZoom.
    for (int zoom = TMapView::maxZoom; zoom >= TMapView::minZoom; --zoom) {
        map_->setZoom(zoom);
        if (inner.contains(map_->latLonToPixel(north->latitudeDeg, west->longitudeDeg)) &&
            inner.contains(map_->latLonToPixel(south->latitudeDeg, east->longitudeDeg)))
            return;
    }
}

void TNetworkWindow::updateTitle()
{
    // Both texts go into one arg call, so a file name that happens to contain "%2" is not taken
    // for a placeholder.
    setWindowTitle(QStringLiteral("Сеть — %1%2")
                       .arg(QString::fromStdString(document_.file().filename().string()),
                            document_.modified() ? QStringLiteral(" *") : QString()));
}

// The counts need not add up to the total: a link that is neither computed nor refused appears in
// the total alone, and one with warnings may be in another count as well.
void TNetworkWindow::showSummary()
{
    const auto& links = document_.links();
    const auto computed = std::count_if(links.begin(), links.end(), [](const auto& l) { return l.computed(); });
    const auto refused = std::count_if(links.begin(), links.end(), [](const auto& l) { return l.refused(); });
    const auto warned = std::count_if(links.begin(), links.end(), [](const auto& l) { return !l.warnings.empty(); });
    QString text = QStringLiteral("Связей: %1, рассчитано: %2, отказов: %3").arg(links.size()).arg(computed).arg(refused);
    if (warned > 0)
        text += QStringLiteral(", с предупреждениями: %1").arg(warned);
    summary_->setText(text + "  ");
}

// Only a TavError becomes a message and false; other exceptions pass through to the caller. The
// title is refreshed after success because it shows both the file name and the modified mark.
bool TNetworkWindow::saveTo(const std::filesystem::path& file)
{
    try {
        document_.save(file);
    } catch (const TavError& error) {
        dialogs_.showError(QString::fromUtf8(error.what()));
        return false;
    }
    updateTitle();
    return true;
}

bool TNetworkWindow::saveClick() { return saveTo(document_.file()); }

// A file named after the table, in the table's folder.
QString TNetworkWindow::besideTable(const QString& suffix) const
{
    // For "ID/net.csv" and the suffix "_results.csv" this gives "ID/net_results.csv". A table
    // without a folder gives just "net_results.csv", with no leading slash that would point to the
    // root.
    const std::filesystem::path table = document_.file();
    const QString name = QString::fromStdString(table.stem().string()) + suffix;
    return table.has_parent_path() ? QString::fromStdString(table.parent_path().string()) + "/" + name : name;
}

bool TNetworkWindow::saveAsClick()
{
    const std::optional<QString> chosen = dialogs_.askSaveFile(kNetworkTableFilter, besideTable(".csv"));
    // A cancelled dialog returns false before anything is written.
    return chosen && saveTo(chosenFilePath(*chosen, ".csv"));
}

void TNetworkWindow::exportClick(const QString& extension)
{
    // Both %1 marks are filled by the one argument, giving ".kml|*.kml". For CSV the suggested
    // name gets "_results", since the bare name would be that of a table "net.csv" itself.
    const std::optional<QString> chosen = dialogs_.askSaveFile(
        QStringLiteral("%1|*%1").arg(extension),
        besideTable((extension == ".csv" ? QStringLiteral("_results") : QString()) + extension));
    if (!chosen)
        return;
    const std::filesystem::path file = chosenFilePath(*chosen, extension);
    try {
        // The GIS writer is told no format apart from the file name, so the extension must already
        // have been completed by chosenFilePath.
        if (extension == ".csv")
            writeNetworkResultsCsv(file, document_);
        else
            writeNetworkGisFile(file, document_);
    } catch (const TavError& error) {
        dialogs_.showError(QString::fromUtf8(error.what()));
        return;
    }
    dialogs_.showInformation(QStringLiteral("Экспорт сети записан в файл «%1».").arg(writtenFileText(file)));
}

void TNetworkWindow::exportInterferenceClick()
{
    // The suffix keeps this table apart from the network table and from the results export:
    // "net.csv" suggests "net_interference.csv".
    const std::optional<QString> chosen =
        dialogs_.askSaveFile(QStringLiteral(".csv|*.csv"), besideTable(QStringLiteral("_interference.csv")));
    if (!chosen)
        return;
    const std::filesystem::path file = chosenFilePath(*chosen, ".csv");
    try {
        writeNetworkInterferenceCsv(file, document_);
    } catch (const TavError& error) {
        dialogs_.showError(QString::fromUtf8(error.what()));
        return;
    }
    dialogs_.showInformation(QStringLiteral("Помехи записаны в файл «%1».").arg(writtenFileText(file)));
}

void TNetworkWindow::reportClick()
{
    const std::optional<QString> chosen = dialogs_.askSaveFile(QStringLiteral("html|*.html"), besideTable(".html"));
    if (!chosen)
        return;
    const std::filesystem::path file = chosenFilePath(*chosen, ".html");
    try {
        // The map goes in as a picture of its present view, and the filter is passed along with
        // the document.
        writeNetworkReport(file, document_, map_->renderImage(), *filter_);
    } catch (const TavError& error) {
        dialogs_.showError(QString::fromUtf8(error.what()));
        return;
    }
    dialogs_.showInformation(QStringLiteral("Отчёт по сети записан в файл «%1».").arg(writtenFileText(file)));
    // Reached only after a successful write, so a failed report is not opened.
    dialogs_.openPage(QString::fromStdString(file.string()));
}

bool TNetworkWindow::askToKeepChanges()
{
    if (!document_.modified())
        return true;
    const TSaveChoice choice = dialogs_.askSaveChanges(
        QStringLiteral("Сеть «%1» изменена. Сохранить изменения?")
            .arg(QString::fromStdString(document_.file().filename().string())));
    if (choice == TSaveChoice::cancel)
        return false;
    // Discarding lets the close go on without writing. Otherwise the save decides: if it fails,
    // the answer is false, the window stays open and the changes are still there.
    return choice == TSaveChoice::discard || saveClick();
}

void TNetworkWindow::closeEvent(QCloseEvent* event)
{
    if (computing()) {
        // Closing during a calculation only requests a stop and leaves the window open; the user
        // closes it again once the run has ended.
        stopClick();
        event->ignore();
        return;
    }
    if (!askToKeepChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    // Emitted only on the path that accepts the event, so a listener does not hear of a close that
    // was refused.
    emit closed();
}
