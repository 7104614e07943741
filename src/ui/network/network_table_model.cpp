/*
 * Presents a shared vector of links as a Qt table and filters it. Both classes hold a reference to
 * that vector, not a copy, so it must outlive them, and a change to it must be followed by
 * linksReset() or linkChanged(). data() picks the link by row and sends the column to
 * displayText() or sortKey(), which both fall back to resultValue() for computed numbers. A model
 * row is the index of its link, and the filter relies on this.
 */
#include "ui/network/network_table_model.h"

#include "core/data_warnings.h"
#include "core/number_format.h"
#include "ui/network/network_layer.h"

#include <QColor>
#include <QStringList>

#include <array>
#include <limits>

namespace {

// One title per column, in the order of TNetworkColumn. One title too few would still compile and
// leave a null pointer at the end.
constexpr std::array<const char*, std::size_t(TNetworkColumn::count)> kHeaders{
    "Строка", "Станция 1", "Станция 2", "Длина, км", "Запас 1→2, дБ", "Запас 2→1, дБ",
    "RSSI 1→2, дБм", "RSSI 2→1, дБм", "Готовность, %", "I/N, дБ", "TD, дБ",
    "Запас с помехами, дБ", "Статус", "Предупреждения"};

// Results shown with the decimals of the results panel.
QString fixed(double value, int decimals) { return QString::fromStdString(formatFixed(value, decimals)); }

QString statusText(const TNetworkLink& link)
{
    if (link.status.empty())
        return QStringLiteral("не рассчитано");
    return QString::fromStdString(link.status);
}

// A cell shows its text on one line; the tooltip keeps the line breaks.
QString oneLine(QString text) { return text.replace('\n', ' '); }

QString warningsText(const TNetworkLink& link) { return QString::fromStdString(joinedWarnings(link.warnings)); }

// A rich-text tooltip, which Qt wraps at a readable width: a paragraph per
// warning, the status whole.
QVariant toolTip(const TNetworkLink& link, TNetworkColumn column)
{
    QStringList paragraphs;
    if (column == TNetworkColumn::status)
        paragraphs << statusText(link);
    if (column == TNetworkColumn::warnings)
        for (const std::string& warning : link.warnings)
            paragraphs << QString::fromStdString(warning);
    // Other columns, and a link without warnings, return an invalid variant, so no tooltip
    // appears.
    if (paragraphs.isEmpty())
        return {};
    QString html;
    // Escaping keeps markup characters in a message literal, while the added paragraph tags make
    // Qt treat the whole as rich text.
    for (const QString& paragraph : paragraphs)
        html += "<p>" + paragraph.toHtmlEscaped() + "</p>";
    return html;
}

std::optional<double> interferenceValue(const TLinkInterference& interference, TNetworkColumn column)
{
    switch (column) {
    case TNetworkColumn::iOverN: return interference.worseIOverNDb();
    case TNetworkColumn::degradation: return interference.worseDegradationDb();
    case TNetworkColumn::marginAfterInterference: return interference.worseMarginAfterDb();
    default: return std::nullopt;
    }
}

// Must name the same columns as the cases of interferenceValue(): resultValue() sends a column
// there only if this returns true.
bool isInterferenceColumn(TNetworkColumn column)
{
    return column == TNetworkColumn::iOverN || column == TNetworkColumn::degradation ||
           column == TNetworkColumn::marginAfterInterference;
}

// Interference columns are answered first because they depend on the link's interference and not
// on its results. nullopt stands for a missing calculation as well as for a column that holds no
// computed number.
std::optional<double> resultValue(const TNetworkLink& link, TNetworkColumn column)
{
    if (isInterferenceColumn(column))
        return link.interference ? interferenceValue(*link.interference, column) : std::nullopt;
    if (!link.results)
        return std::nullopt;
    const TLinkResults& r = *link.results;
    switch (column) {
    case TNetworkColumn::lengthKm: return r.pathLengthKm;
    case TNetworkColumn::margin12: return r.marginDb[1];
    case TNetworkColumn::margin21: return r.marginDb[2];
    case TNetworkColumn::rssi12: return r.rssiDbm[1];
    case TNetworkColumn::rssi21: return r.rssiDbm[2];
    default: return std::nullopt;
    }
}

QString stationName(const TNetworkLink& link, std::size_t station)
{
    return link.input ? QString::fromStdString(link.input->stationName[station]) : QString();
}

// The class colour at an alpha of 50 out of 255, a tint that keeps the cell text readable.
QColor rowBackground(const TNetworkLink& link)
{
    QColor colour = marginClassQColour(marginClassOf(link));
    colour.setAlpha(50);
    return colour;
}

}  // namespace

TNetworkTableModel::TNetworkTableModel(const std::vector<TNetworkLink>& links, QObject* parent)
    : QAbstractTableModel(parent), links_(links)
{
}

// Meant for when the vector has already changed: the reset makes attached views drop their indexes
// and read everything again.
void TNetworkTableModel::linksReset()
{
    beginResetModel();
    endResetModel();
}

// Reports the whole row, because new results can alter numbers, status, warnings and the
// background together.
void TNetworkTableModel::linkChanged(std::size_t link)
{
    emit dataChanged(index(int(link), 0), index(int(link), int(TNetworkColumn::count) - 1));
}

// A valid parent is a cell, and the cells of a flat table have no children.
int TNetworkTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(links_.size());
}

int TNetworkTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(TNetworkColumn::count);
}

QVariant TNetworkTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= links_.size())
        return {};
    const TNetworkLink& link = links_[std::size_t(index.row())];
    const auto column = TNetworkColumn(index.column());
    switch (role) {
    case Qt::DisplayRole: return displayText(link, column);
    case kSortRole: return sortKey(link, column);
    case Qt::BackgroundRole: return rowBackground(link);
    case Qt::ToolTipRole: return toolTip(link, column);
    default: return {};
    }
}

QVariant TNetworkTableModel::displayText(const TNetworkLink& link, TNetworkColumn column) const
{
    switch (column) {
    case TNetworkColumn::row: return link.line;
    case TNetworkColumn::station1: return stationName(link, 1);
    case TNetworkColumn::station2: return stationName(link, 2);
    case TNetworkColumn::availability:
        return link.input ? QString::fromStdString(formatGeneral(link.input->availabilityPercent)) : QString();
    case TNetworkColumn::status: return oneLine(statusText(link));
    case TNetworkColumn::warnings: return oneLine(warningsText(link));
    // The one interference column that shows the error text; without an error it breaks out to the
    // number below.
    case TNetworkColumn::marginAfterInterference:
        if (link.interference && !link.interference->ok())
            return oneLine(QStringLiteral("ошибка: ") + QString::fromStdString(link.interference->error()));
        break;
    default: break;
    }
    const std::optional<double> value = resultValue(link, column);
    if (!value)
        return QString();
    return fixed(*value, column == TNetworkColumn::lengthKm ? 2 : 1);
}

// Numbers are returned as numbers, so 9.5 sorts before 10.2, where as text it would come after.
QVariant TNetworkTableModel::sortKey(const TNetworkLink& link, TNetworkColumn column) const
{
    switch (column) {
    case TNetworkColumn::row: return link.line;
    // A refused row has no availability and sorts as 0.
    case TNetworkColumn::availability: return link.input ? link.input->availabilityPercent : 0.0;
    case TNetworkColumn::station1:
    case TNetworkColumn::station2:
    case TNetworkColumn::status:
    case TNetworkColumn::warnings: return displayText(link, column);
    default: break;
    }
    // Infinity puts links without a value last when ascending and first when descending.
    return resultValue(link, column).value_or(std::numeric_limits<double>::infinity());
}

QVariant TNetworkTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles go to the base class, and the range check protects the
    // array access below.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= int(TNetworkColumn::count))
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kHeaders[std::size_t(section)]);
}

TNetworkFilter::TNetworkFilter(const std::vector<TNetworkLink>& links, QObject* parent)
    : QSortFilterProxyModel(parent), links_(links)
{
    // Without this the proxy would compare the display texts.
    setSortRole(kSortRole);
}

void TNetworkFilter::setMarginBelowDb(std::optional<double> thresholdDb)
{
    marginBelowDb_ = thresholdDb;
    // Makes the proxy run filterAcceptsRow() again with the new threshold.
    invalidateFilter();
}

bool TNetworkFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return sourceRow >= 0 && showsLink(std::size_t(sourceRow));
}

bool TNetworkFilter::showsLink(std::size_t k) const
{
    if (!marginBelowDb_ || k >= links_.size())
        return true;
    const TNetworkLink& link = links_[k];
    const std::optional<double> margin = link.worseMarginDb();
    // With a threshold of 10, a margin of 9.9 passes and 10.0 does not. A link without results
    // passes only if it was refused, so one not yet computed is hidden.
    return margin ? *margin < *marginBelowDb_ : link.refused();
}
