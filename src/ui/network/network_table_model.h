#pragma once
// The table panel of a network: one row per link, in the table's order, with
// the row's line, both station names, the path length, the margins and
// received levels of both directions, the availability, the interference of
// the worse receiver once computed (the higher I/N, the larger threshold
// degradation, the smaller margin after interference; "ошибка: ..." when a
// receiver was refused), the status ("ok",
// "не рассчитано" or the refusal) and the warnings. A row's background takes
// the colour of its margin class. The status and warning cells show their
// text on one line (the view elides it) and the whole of it, wrapped, as
// their tooltip. Every cell has a sort key under
// kSortRole (numbers as numbers; a link without results sorts after every
// number when ascending).
//
// TNetworkFilter sorts by those keys and, when a threshold is set, keeps only
// the links whose worse margin is below it and the refused ones.
// GUI thread only.

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <optional>
#include <vector>

#include "ui/network/network_link.h"

enum class TNetworkColumn {
    row, station1, station2, lengthKm, margin12, margin21, rssi12, rssi21, availability, iOverN, degradation,
    marginAfterInterference, status, warnings, count
};

inline constexpr int kSortRole = Qt::UserRole + 1;

class TNetworkTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TNetworkTableModel(const std::vector<TNetworkLink>& links, QObject* parent = nullptr);

    // After the links were replaced, added or removed.
    void linksReset();
    // After the results or the input of one link changed.
    void linkChanged(std::size_t link);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant displayText(const TNetworkLink& link, TNetworkColumn column) const;
    QVariant sortKey(const TNetworkLink& link, TNetworkColumn column) const;

    const std::vector<TNetworkLink>& links_;
};

class TNetworkFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    TNetworkFilter(const std::vector<TNetworkLink>& links, QObject* parent = nullptr);

    // nullopt: every link.
    void setMarginBelowDb(std::optional<double> thresholdDb);
    std::optional<double> marginBelowDb() const { return marginBelowDb_; }
    // Whether link `k` passes the filter (the map shows the same links).
    bool showsLink(std::size_t k) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const std::vector<TNetworkLink>& links_;
    std::optional<double> marginBelowDb_;
};
