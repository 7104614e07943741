// TForm1: the network commands of the menu "Файл" ("Открыть сеть…",
// "Сохранить в сеть", "Добавить в сеть") and the opening of a network's link
// in this window.

#include "ui/window/main_window.h"

#include "core/data_warnings.h"
#include "base/tav_error.h"
#include "ui/window/command_panel.h"
#include "ui/window/dialog_service.h"
#include "ui/link/field_check_line.h"
#include "ui/link/input_panel.h"
#include "ui/window/main_menu.h"
#include "ui/mapview/map_view.h"
#include "ui/network/network_window.h"

#include <QAction>

void TForm1::openNetworkClick()
{
    if (network_ != nullptr && (network_->computing() || !network_->askToKeepChanges()))
        return;
    const std::optional<QString> chosen = dialogs_.askOpenFile(kNetworkTableFilter, kNetworkFolder);
    if (!chosen)
        return;
    try {
        TNetworkDocument document = TNetworkDocument::open(std::filesystem::path(chosen->toStdString()));
        showNetwork(std::make_unique<TNetworkWindow>(
            dialogs_, std::move(document), session_.geoDataPath(),
            TNetworkMapSource{MapView1->providerName(), MapView1->cacheFolder(), MapView1->isDiskCacheEnabled()},
            this));
    } catch (const TavError& error) {
        showError(QString::fromUtf8(error.what()));
    }
}

void TForm1::showNetwork(std::unique_ptr<TNetworkWindow> window)
{
    if (network_ != nullptr)
        network_->deleteLater();
    network_ = window.release();
    network_->setWindowFlag(Qt::Window);
    openedLink_.reset();
    network_->setOtherCommandRunning([this] { return commandRunning(); });
    connect(network_, &TNetworkWindow::openLinkRequested, this, [this](std::size_t k) { openNetworkLink(k); });
    connect(network_, &TNetworkWindow::closed, this, [this] { forgetNetwork(); });
    network_->show();
    updateNetworkItems();
}

// A closed network is gone: its document is released, its items disabled, and
// nothing writes into it or asks about it again.
void TForm1::forgetNetwork()
{
    if (network_ == nullptr)
        return;
    network_->deleteLater();
    network_ = nullptr;
    openedLink_.reset();
    updateNetworkItems();
}

void TForm1::updateNetworkItems()
{
    menu_->addToNetwork->setEnabled(network_ != nullptr);
    menu_->saveToNetwork->setEnabled(network_ != nullptr && openedLink_.has_value());
}

// The tile readers of the network and of this window unpack into the same
// "tmp/": one runs at a time.
void TForm1::openNetworkLink(std::size_t k)
{
    if (commandRunning() || network_ == nullptr || network_->computing()) {
        showError("Связь откроется, когда закончится расчёт.");
        return;
    }
    const TNetworkLink& link = network_->document().links().at(k);
    if (!link.input) {
        showError(QString::fromStdString(link.status));
        return;
    }
    TInputData input = *link.input;
    input.mapProvider = session_.inputData().mapProvider;
    session_.inputData() = input;
    SetID();
    ClearAll();
    openedLink_ = k;
    updateNetworkItems();
    calculateAfterLoad_ = true;
    Button1Click();
    raise();
    activateWindow();
}

// The results of the fields as they are, when the last calculation was made
// with them; nullopt otherwise, so that a row never gets results of other inputs.
std::optional<TLinkResults> TForm1::currentResults() const
{
    if (!calculatedInput_ || network_ == nullptr)
        return std::nullopt;
    const TNetworkDocument& document = network_->document();
    if (document.fieldsOf(*calculatedInput_) != document.fieldsOf(session_.inputData()))
        return std::nullopt;
    return session_.linkResults();
}

// A network row has no zones: its warnings are those of the path.
std::vector<std::string> TForm1::currentWarnings() const
{
    return linkDataWarnings(session_.geoDataPath(), session_.heightMap(), session_.inputData(), false);
}

void TForm1::saveToNetworkClick()
{
    if (network_ == nullptr || !openedLink_ || network_->computing())
        return;
    if (!GetID()) {
        showError(GroupBox2->checkLine().text());
        return;
    }
    network_->replaceLink(*openedLink_, session_.inputData(), currentResults(), currentWarnings());
    network_->selectLink(*openedLink_);
}

void TForm1::addToNetworkClick()
{
    if (network_ == nullptr || network_->computing())
        return;
    if (!GetID()) {
        showError(GroupBox2->checkLine().text());
        return;
    }
    openedLink_ = network_->addLink(session_.inputData(), currentResults(), currentWarnings());
    network_->selectLink(*openedLink_);
    updateNetworkItems();
}
