#pragma once
// TWelcomePanel ("WelcomePanel"): the first step of a start without a GeoData
// folder, inside the main window over the charts (empty until a link is
// calculated), so that the map stays free for choosing an area. It says what
// the folder holds and offers the three ways to one:
//   "Открыть папку GeoData…" (WelcomeOpenFolder): a folder there already;
//   "Загрузить данные для области…" (WelcomeFetch): the map's area from the
//     public sources;
//   "Построить из файлов…" (WelcomeBuild): the builder on the user's rasters;
// and "Позже" (WelcomeLater) hides it; the menus offer the same. GUI thread
// only.

#include <QFrame>

class QLabel;

class TWelcomePanel : public QFrame {
    Q_OBJECT
public:
    explicit TWelcomePanel(QWidget* parent);

    // Shown with `problem` (the folder that is missing, or that none is set)
    // above the offer.
    void showFor(const QString& problem);

signals:
    void openFolderChosen();
    void fetchChosen();
    void buildChosen();

private:
    QLabel* problem_;
};
