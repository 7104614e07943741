#pragma once
// What the main-window tests share: a working folder of their own with a
// GeoData folder and tav.cfg already there (so the start-up asks nothing), the
// window started on a scripted dialog service, its widgets by object name, and
// waiting for a command to end.

#include "ui/window/session_header.h"

#include "core/presets.h"
#include "io/config_files.h"
#include "ui/window/scripted_dialog_service.h"
#include "ui/window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

inline const QString kSharedGeoData = QStringLiteral(TAV_SHARED_GEODATA);

inline bool sharedGeoDataPresent()
{
    return QFile::exists(kSharedGeoData + "SRTM3/N57E011.hgt.zip") && QFile::exists(kSharedGeoData + "ITU/h0.txt");
}

#define SKIP_WITHOUT_SHARED_GEODATA()                                                                     \
    if (!sharedGeoDataPresent())                                                                          \
    QSKIP(qPrintable("the shared GeoData folder with tile N57E011 is absent: " + kSharedGeoData))

inline const TPreset& presetNamed(std::string_view name)
{
    for (const TPreset& preset : presets())
        if (preset.name == name)
            return preset;
    throw std::logic_error("no such preset");
}

// The link of the real tile: from the sea west of Gothenburg into the city,
// with the radio data of the "СМВ" preset, on a map of zoom 11 that shows both.
inline TInputData realTileLink()
{
    TInputData input = applyPreset(presetNamed("СМВ"), TInputData{});
    input.latitude = {0, 57.60, 57.72};
    input.longitude = {0, 11.70, 11.98};
    input.stationName = {"", "Море", "Город"};
    input.mapZoom = 11;
    return input;
}

// A working folder of its own; the previous one is restored at the end. The
// GeoData folder is an empty one inside it unless the shared one is asked for,
// which is used through links so that the map's tile cache stays inside the
// working folder.
class TWorkFolder {
public:
    explicit TWorkFolder(bool sharedGeoData = false) : previous_(QDir::currentPath())
    {
        QDir::setCurrent(folder_.path());
        QDir().mkdir("GeoData");
        if (sharedGeoData)
            for (const char* part : {"SRTM3", "LCV", "ITU"})
                QFile::link(kSharedGeoData + part, QStringLiteral("GeoData/") + part);
    }
    ~TWorkFolder() { QDir::setCurrent(previous_); }
    TWorkFolder(const TWorkFolder&) = delete;
    TWorkFolder& operator=(const TWorkFolder&) = delete;

    QString path() const { return folder_.path(); }
    std::string geoDataPath() const { return (folder_.path() + "/GeoData/").toStdString(); }

    // geoData.cfg naming the GeoData folder and tav.cfg holding `input`.
    void configure(const TInputData& input) const
    {
        writeGeoDataConfig(geoDataPath());
        writeTavConfig(input);
    }

private:
    QTemporaryDir folder_;
    QString previous_;
};

template <class T>
T& widget(const QWidget& form, const char* objectName)
{
    T* found = form.findChild<T*>(objectName);
    if (found == nullptr)
        qFatal("no widget %s", objectName);
    return *found;
}

inline QLineEdit& field(const QWidget& form, const char* name) { return widget<QLineEdit>(form, name); }
inline QLabel& label(const QWidget& form, const char* name) { return widget<QLabel>(form, name); }
inline QPushButton& button(const QWidget& form, const char* name) { return widget<QPushButton>(form, name); }
inline QCheckBox& checkBox(const QWidget& form, const char* name) { return widget<QCheckBox>(form, name); }
inline QAction& menuItem(const QWidget& form, const char* name) { return widget<QAction>(form, name); }

// A work folder on the shared GeoData with the real-tile link, and the window
// on it, shown; false when the window was not exposed.
inline bool openOnRealTile(std::unique_ptr<TWorkFolder>& work, std::unique_ptr<TScriptedDialogService>& dialogs,
                           std::unique_ptr<TForm1>& form)
{
    work = std::make_unique<TWorkFolder>(true);
    dialogs = std::make_unique<TScriptedDialogService>();
    work->configure(realTileLink());
    form = std::make_unique<TForm1>(*dialogs);
    form->show();
    return QTest::qWaitForWindowExposed(form.get());
}

// Waits until the command under way has ended (its last drawing step included).
inline bool waitForCommand(const TForm1& form, int timeoutMs = 300000)
{
    return QTest::qWaitFor([&] { return !form.commandRunning(); }, timeoutMs);
}
