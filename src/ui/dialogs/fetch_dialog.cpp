/*
 * Lets the user choose an area, a DEM product, optional mirrors and a target folder, then
 * downloads the one-degree tiles the area touches. fetchClick checks the inputs, copies them into
 * a TFetchRequest and hands it to the TCommandRunner, whose work calls fetchArea away from the GUI
 * thread. Reports come back through runner->post to showProgress, and the end of the work reaches
 * fetchFinished together with a shared summary. Progress is written into the tile list by row
 * number, so the rows must match the area being fetched; listTiles rebuilds them just before the
 * start.
 */
#include "ui/dialogs/fetch_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

#include <memory>
#include <tuple>

#include "core/number_format.h"
#include "base/tav_error.h"
#include "geodata/area_fetch.h"
#include "io/config_files.h"
#include "io/fetch_mirror_config.h"
#include "geodata/public_sources.h"
#include "terrain/tiles.h"
#include "ui/window/command_runner.h"
#include "ui/window/dialog_service.h"
#include "ui/window/named_widgets.h"

namespace {

// Both calls of parseBounds pass this same word, so the area is named alike while typing and on
// "Загрузить".
constexpr const char* kBoundsWhat = "Область";

// Writes north, south, east, west, the order the field's label gives. listTiles hands the text
// straight back to parseBounds, so this order and the comma separators must stay what that
// function reads.
QString boundsText(const TMapEdges& area) {
    const auto degrees = [](double value) { return QString::fromStdString(formatGeneral(value, 8)); };
    return degrees(area.north) + "," + degrees(area.south) + "," + degrees(area.east) + "," + degrees(area.west);
}

QString megabytes(std::uint64_t bytes) {
    // Megabytes are decimal here: 2,500,000 bytes are formatted as 2.5, not as 2.38.
    return QString::fromStdString(formatHundredths(static_cast<double>(bytes) / 1e6));
}

QString summaryText(const TFetchSummary& s, int tilesTotal) {
    // A stopped fetch is measured against tilesTotal, because s.tiles then holds just the tiles
    // that were reached. With 3 entries in s.tiles and a total of 12 the text says 3 of 12. The
    // sea and failure counts are left out of this text.
    if (s.stopped)
        return QString("Загрузка остановлена: готово плиток %1 из %2, прочитано %3 МБ. Загрузите ещё раз: "
                       "загрузятся только недостающие плитки.")
            .arg(s.tiles.size())
            .arg(tilesTotal)
            .arg(megabytes(s.bytesRead));
    int sea = 0, failed = 0;
    for (const TFetchedTile& t : s.tiles) {
        // Each comparison adds 0 or 1 per tile, whichever of the two layers it concerns. A tile
        // whose terrain is Sea and whose land cover is Failed raises both counts by one; a tile
        // with both layers Failed raises `failed` by one, not two.
        sea += t.terrain.outcome == TFetchOutcome::Sea || t.landCover.outcome == TFetchOutcome::Sea;
        failed += t.terrain.outcome == TFetchOutcome::Failed || t.landCover.outcome == TFetchOutcome::Failed;
    }
    const QString text = QString("Плиток: %1, с морем: %2, не загружено: %3, прочитано %4 МБ")
                             .arg(s.tiles.size())
                             .arg(sea)
                             .arg(failed)
                             .arg(megabytes(s.bytesRead));
    if (failed > 0) return text + ". Загрузите ещё раз: загрузятся только недостающие плитки.";
    return text + ". Готово.";
}

// A mirror is a web address; "" stands for the public bucket.
bool isMirrorAddress(const QString& text) {
    return text.isEmpty() || text.startsWith("http://") || text.startsWith("https://");
}

// The server of a base URL as the status line names it: scheme, host and
// port, without a user name or password.
QString serverOf(const std::string& base) {
    return QUrl(QString::fromStdString(base))
        .adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
        .toString();
}

// "Соединение с …" for the servers of both layers, the public ones for empty mirrors.
QString connectingText(const TFetchRequest& request) {
    const QString dem = serverOf(request.demBase.empty() ? defaultDemBase(request.dem) : request.demBase);
    const QString cover = serverOf(request.landCoverBase.empty() ? defaultWorldCoverBase() : request.landCoverBase);
    // When both layers come from one server, its name appears once instead of twice.
    return "Соединение с " + (dem == cover ? dem : dem + " и " + cover) + "…";
}

// What fetch.cfg keeps of a mirror: the address without a user name or password.
std::string rememberedMirror(const QString& mirror) {
    return QUrl(mirror).adjusted(QUrl::RemoveUserInfo).toString().toStdString();
}

}  // namespace

// The runner is created as a child of the dialog, so it goes away with it. The widgets must exist
// before the signals are connected and before setRunning is called, since that touches the buttons
// and fields.
TFetchDialog::TFetchDialog(TDialogService& dialogs, const TMapEdges& mapArea, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), runner_(new TCommandRunner(this)) {
    setObjectName("FetchDialog");
    setWindowTitle("Загрузить данные для области");
    bounds_ = namedWidget<QLineEdit>("boundsEdit", this);
    dem_ = namedWidget<QComboBox>("demChoice", this);
    dem_->addItem("Copernicus DEM GLO-30 (1″)");
    dem_->addItem("Copernicus DEM GLO-90 (3″)");
    demMirror_ = namedWidget<QLineEdit>("demMirrorEdit", this);
    coverMirror_ = namedWidget<QLineEdit>("landCoverMirrorEdit", this);
    for (QLineEdit* mirror : {demMirror_, coverMirror_}) mirror->setPlaceholderText("пусто — общедоступное хранилище");
    outFolder_ = namedWidget<QLineEdit>("outFolder", this);
    tiles_ = namedWidget<QListWidget>("tileList", this);
    progress_ = namedWidget<QProgressBar>("progressBar", this);
    status_ = namedWidget<QLabel>("statusLabel", this);
    status_->setWordWrap(true);
    auto* chooseFolder = namedButton("chooseFolderButton", "Папка…", this);
    fetchButton_ = namedButton("fetchButton", "Загрузить", this);
    stopButton_ = namedButton("stopButton", "Стоп", this);
    useFolderButton_ = namedButton("useFolderButton", "Сделать текущей папкой GeoData", this);

    setMinimumWidth(640);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Область (север,юг,восток,запад, градусы; по умолчанию — видимая на карте):", this), 0, 0, 1, 2);
    layout->addWidget(bounds_, 1, 0, 1, 2);
    layout->addWidget(new QLabel("Рельеф:", this), 2, 0, 1, 2);
    layout->addWidget(dem_, 3, 0, 1, 2);
    layout->addWidget(new QLabel("Земной покров: ESA WorldCover 10 м (2021). Карты МСЭ-R — из программы.", this), 4, 0, 1, 2);
    layout->addWidget(new QLabel("Зеркало рельефа (адрес, как у tav-geodata --dem-url):", this), 5, 0, 1, 2);
    layout->addWidget(demMirror_, 6, 0, 1, 2);
    layout->addWidget(new QLabel("Зеркало покрова (адрес, как у tav-geodata --landcover-url):", this), 7, 0, 1, 2);
    layout->addWidget(coverMirror_, 8, 0, 1, 2);
    layout->addWidget(new QLabel("Папка GeoData:", this), 9, 0, 1, 2);
    layout->addWidget(outFolder_, 10, 0);
    layout->addWidget(chooseFolder, 10, 1);
    layout->addWidget(new QLabel("Плитки области:", this), 11, 0, 1, 2);
    layout->addWidget(tiles_, 12, 0, 1, 2);
    layout->addWidget(progress_, 13, 0, 1, 2);
    layout->addWidget(status_, 14, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {fetchButton_, stopButton_, useFolderButton_}) buttons->addWidget(b);
    layout->addLayout(buttons, 15, 0, 1, 2);

    // Connected before the area is filled in below, so that setting the text already runs
    // listTiles and the dialog opens with its tile list in place.
    connect(bounds_, &QLineEdit::textChanged, this, &TFetchDialog::listTiles);
    connect(chooseFolder, &QPushButton::clicked, this, &TFetchDialog::chooseFolderClick);
    connect(fetchButton_, &QPushButton::clicked, this, &TFetchDialog::fetchClick);
    connect(stopButton_, &QPushButton::clicked, this, &TFetchDialog::stopClick);
    connect(useFolderButton_, &QPushButton::clicked, this, &TFetchDialog::useFolderClick);
    bounds_->setText(boundsText(mapArea));
    // Comes after the area text, because listTiles also writes the status line and would otherwise
    // cover the message about a damaged fetch.cfg.
    readMirrors();
    useFolderButton_->setEnabled(false);
    setRunning(false);
}

// A damaged fetch.cfg is named in the status line; the fields stay empty.
void TFetchDialog::readMirrors() {
    try {
        const std::optional<TFetchMirrors> mirrors = readFetchMirrorConfig();
        // With no stored mirrors the fields keep their empty text, which stands for the public
        // buckets.
        if (mirrors) useMirror(mirrors->demBase, mirrors->landCoverBase);
    } catch (const TavError& error) {
        status_->setText(QString::fromUtf8(error.what()) + " Зеркала не заданы: данные берутся из общедоступных хранилищ.");
    }
}

// Both addresses are checked before anything is written, so one bad field leaves fetch.cfg as it
// was. The returned pair is the DEM mirror, then the land-cover mirror, an order fetchClick relies
// on when it unpacks it.
std::optional<std::pair<std::string, std::string>> TFetchDialog::takeMirrors() {
    const QString dem = demMirror_->text().trimmed();
    const QString cover = coverMirror_->text().trimmed();
    for (const auto& [text, field] : {std::pair{dem, "Зеркало рельефа"}, std::pair{cover, "Зеркало покрова"}})
        if (!isMirrorAddress(text)) {
            dialogs_.showError(QString("%1: «%2» — не адрес HTTP(S). Укажите адрес, начинающийся с http:// или "
                                       "https://, или оставьте поле пустым для общедоступного хранилища.")
                                   .arg(field, text));
            return std::nullopt;
        }
    try {
        writeFetchMirrorConfig({rememberedMirror(dem), rememberedMirror(cover)});
    } catch (const TavError& error) {
        // Not being able to remember the mirrors does not prevent the fetch: the typed addresses
        // are still returned below.
        status_->setText(QString::fromUtf8(error.what()) + " Зеркала не запомнены.");
    }
    // These are the texts as typed, including a user name or password if there is one; the stored
    // copy above lacks them.
    return std::pair{dem.toStdString(), cover.toStdString()};
}

// The tiles of the typed area, or why it is not an area.
void TFetchDialog::listTiles() {
    // Cleared before parsing, so a half-typed or wrong area shows no tiles rather than those of
    // the previous text.
    tiles_->clear();
    try {
        const TGeoBounds area = parseBounds(bounds_->text().trimmed().toStdString(), kBoundsWhat);
        for (const TTileCorner& t : tilesTouchedBy(area))
            tiles_->addItem(QString::fromStdString(tileName(t.latDeg, t.lonDeg)));
        status_->setText(QString("Плиток по 1°: %1").arg(tiles_->count()));
    } catch (const TavError& error) {
        status_->setText(QString::fromUtf8(error.what()));
    }
}

void TFetchDialog::useMirror(const std::string& demBase, const std::string& landCoverBase) {
    demMirror_->setText(QString::fromStdString(demBase));
    coverMirror_->setText(QString::fromStdString(landCoverBase));
}

void TFetchDialog::chooseFolderClick() {
    if (const std::optional<QString> folder = dialogs_.askFolder(outFolder_->text())) outFolder_->setText(*folder);
}

// The checks run from the cheapest to the one that asks the user, and each of them returns before
// the widgets change to the running state. takeMirrors is the one step among them with a lasting
// effect: it writes fetch.cfg, even if the user then declines the large download.
void TFetchDialog::fetchClick() {
    if (runner_->isRunning()) return;
    TFetchRequest request;
    try {
        request.bounds = parseBounds(bounds_->text().trimmed().toStdString(), kBoundsWhat);
    } catch (const TavError& error) {
        return dialogs_.showError(QString::fromUtf8(error.what()));
    }
    request.outFolder = outFolder_->text().trimmed().toStdString();
    if (request.outFolder.empty()) return dialogs_.showError("Не задана папка GeoData, куда загружать.");
    // Index 0 is the first item added in the constructor, GLO-30; the other item means GLO-90.
    // Reordering the combo box entries requires a change here.
    request.dem = dem_->currentIndex() == 0 ? TDemProduct::Glo30 : TDemProduct::Glo90;
    const auto mirrors = takeMirrors();
    if (!mirrors) return;
    std::tie(request.demBase, request.landCoverBase) = *mirrors;
    const auto count = static_cast<int>(tilesTouchedBy(request.bounds).size());
    // The limit itself passes without a question: 16 tiles start at once, 17 ask first.
    if (count > kTilesWithoutAsking &&
        !dialogs_.askYesNo(QString("Область занимает %1 плиток по 1°: загрузка прочитает из сети сотни мегабайт и "
                                   "может идти долго. Загрузить?").arg(count)))
        return;
    // Puts plain tile names back in the rows, which may still show the outcomes of an earlier
    // fetch.
    listTiles();
    // Shared by the work, which fills it, and by the finish handler, which reads it after the work
    // has ended. The shared pointer keeps it alive after fetchClick returns.
    auto summary = std::make_shared<TFetchSummary>();
    useFolderButton_->setEnabled(false);
    setRunning(true);
    tilesTotal_ = count;
    // A range of 0 to 0 makes QProgressBar show a busy indicator; the first report in showProgress
    // replaces it with a real range.
    progress_->setRange(0, 0);
    status_->setText(connectingText(request));
    TCommandRunner* runner = runner_;
    // The lambda owns a copy of the request and is mutable because it sets the stop token in that
    // copy. Nothing in it reads the input widgets, so the fetch works with the values present at
    // the click.
    const auto work = [this, runner, request, summary](std::stop_token stop) mutable {
        request.stop = stop;
        *summary = fetchArea(request, [this, runner](const TFetchProgress& p) {
            // The line is made here, while p.tile can be followed. The posted call runs later and
            // uses the finished text, not the pointer.
            const QString line = QString::fromStdString(fetchedTileLine(*p.tile));
            runner->post([this, p, line] { showProgress(p, line); });
            // The callback always asks to go on; stopping is carried by request.stop.
            return true;
        });
    };
    runner_->start(work, [this, summary](const std::optional<QString>& error) { fetchFinished(error, *summary); });
}

void TFetchDialog::showProgress(const TFetchProgress& p, const QString& tileLine) {
    progress_->setRange(0, p.tilesTotal);
    progress_->setValue(p.tilesDone);
    // tilesDone counts from 1 and rows from 0, so the third finished tile updates row 2. item()
    // gives null for a row that does not exist, and the text is then skipped.
    if (QListWidgetItem* item = tiles_->item(p.tilesDone - 1)) item->setText(tileLine);
    // Reports posted before the stop took effect still update the bar and the row, but must not
    // overwrite "Остановка…".
    if (runner_->stopRequested()) return;
    status_->setText(QString("%1 из %2 плиток, прочитано %3 МБ").arg(p.tilesDone).arg(p.tilesTotal).arg(megabytes(p.bytesRead)));
}

// A fetch the user stopped is reported as stopped, whatever the server did
// meanwhile.
void TFetchDialog::fetchFinished(const std::optional<QString>& error, const TFetchSummary& summary) {
    setRunning(false);
    if (progress_->maximum() == 0) progress_->setRange(0, 1);  // no tile done: the busy bar stops
    const bool stopped = runner_->stopRequested();
    if (stopped) {
        // Works on a copy because the summary is const and its flag need not be set, for example
        // when the stop ended the work with an error. summaryText chooses its wording by that
        // flag.
        TFetchSummary stoppedSummary = summary;
        stoppedSummary.stopped = true;
        status_->setText(summaryText(stoppedSummary, tilesTotal_));
        return;
    }
    status_->setText(error ? "Не загружено: " + *error : summaryText(summary, tilesTotal_));
    if (error) return dialogs_.showError(*error);
    // fetchClick disabled this button, and the stopped and failed paths return earlier, so it
    // comes back just for a summary that reports itself complete.
    useFolderButton_->setEnabled(summary.complete());
}

void TFetchDialog::stopClick() {
    if (!runner_->isRunning()) return;
    runner_->requestStop();
    // Disabled until the next fetch, as one request is enough; fetchFinished brings the other
    // controls back.
    stopButton_->setEnabled(false);
    status_->setText("Остановка…");
}

void TFetchDialog::useFolderClick() {
    // Stored before accept() closes the dialog, because the caller reads folderToUse() once the
    // modal call has returned.
    folderToUse_ = geoDataPathOfFolder(outFolder_->text().trimmed().toStdString());
    accept();
}

void TFetchDialog::setRunning(bool running) {
    fetchButton_->setEnabled(!running);
    stopButton_->setEnabled(running);
    // The area field is locked because editing it would run listTiles and rebuild the rows that
    // showProgress is filling.
    for (QLineEdit* field : {bounds_, demMirror_, coverMirror_}) field->setEnabled(!running);
}
