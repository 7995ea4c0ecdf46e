/*
 * Owns the program's dialogs, each made by a factory in one fixed creation order and destroyed in
 * reverse. next_ marks how far through that order creation has gone. Create_All, the background
 * timer of Create_Later and an on-demand Window call all advance it through Create_Up_To, so
 * windows are made in order and each at most once. A name with no factory, or whose factory
 * returns nothing, is skipped but still counts as passed. Change_Language relabels the main window
 * first, then the windows made so far in a separate order.
 */
#include "app/WindowSet.h"

#include "app/MarvaneFirmWare.h"
#include "common/AppContext.h"
#include "common/LangWindow.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {
QString S(const char* s) { return QString::fromLatin1(s); }
}  // namespace

WindowSet::WindowSet(AppContext& ctx, TFMarvaneFirmWare& main) : ctx_(ctx), main_(main) {}

WindowSet::~WindowSet()
{
    // The timer is stopped and freed before the windows it creates are destroyed.
    later_.reset();
    // Last created, first destroyed.
    while (!windows_.empty()) windows_.pop_back();
}

const std::vector<QString>& WindowSet::Creation_Order()
{
    static const std::vector<QString> order = {
        S("FNew_Project"), S("FOpenConf"), S("FAbout"), S("FSoftOptions"), S("FBoot"), S("FParGen"),
        S("FPROFINET_Master_Access"), S("FPROFINETCatalog"), S("FPROFINET_Network_Access"),
        S("FPROFINET_Modules_Def"), S("FSNMP_Trap_Access"), S("FMQTT_Set_Topic"), S("FTopicTemplate"),
        S("FBACnet_Eng_Unit"), S("FBACnetSlaveSetAccess"), S("FReceiveCAN"), S("FTransmitCAN"),
        S("FIEC61850_Variables"), S("FTLS_Server_Known_Cert"), S("FOPC_UA_Server_Access"), S("FEtherCATSlave"),
        S("FSet_PDO_Access"), S("FSet_SDO_Client_Access"), S("FSet_SDO_Server_Access"), S("FKNXAccess"),
        S("FLoRa_Set_Access"), S("FIOLinkSlave"), S("FEtherCATSlave_Group")};
    return order;
}

const std::vector<QString>& WindowSet::Relabel_Order()
{
    // The about box has fixed texts; the BACnet objects come before the unit picker here.
    static const std::vector<QString> order = {
        S("FNew_Project"), S("FOpenConf"), S("FSoftOptions"), S("FBoot"), S("FParGen"),
        S("FPROFINET_Master_Access"), S("FPROFINETCatalog"), S("FPROFINET_Network_Access"),
        S("FPROFINET_Modules_Def"), S("FSNMP_Trap_Access"), S("FMQTT_Set_Topic"), S("FTopicTemplate"),
        S("FBACnetSlaveSetAccess"), S("FBACnet_Eng_Unit"), S("FReceiveCAN"), S("FTransmitCAN"),
        S("FIEC61850_Variables"), S("FTLS_Server_Known_Cert"), S("FOPC_UA_Server_Access"), S("FEtherCATSlave"),
        S("FSet_PDO_Access"), S("FSet_SDO_Client_Access"), S("FSet_SDO_Server_Access"), S("FKNXAccess"),
        S("FLoRa_Set_Access"), S("FIOLinkSlave"), S("FEtherCATSlave_Group")};
    return order;
}

void WindowSet::Create_All() { Create_Up_To(Creation_Order().size()); }

void WindowSet::Create_Up_To(size_t end)
{
    const std::vector<QString>& order = Creation_Order();
    end = std::min(end, order.size());
    for (; next_ < end; ++next_) {
        const QString& instance = order[next_];
        const Factory make = Factory_For(instance);
        if (!make) continue;
        std::unique_ptr<QWidget> w = make(ctx_, &main_);
        if (!w) continue;
        w->setObjectName(instance);
        windows_.emplace_back(instance, std::move(w));
    }
}

bool WindowSet::All_Created() const { return next_ >= Creation_Order().size(); }

void WindowSet::Create_Later()
{
    if (All_Created() || later_) return;
    later_ = std::make_unique<QTimer>();
    later_->setInterval(0);
    // Each timeout makes one window and returns to the event loop between windows; the timer stops
    // once the last is made.
    QObject::connect(later_.get(), &QTimer::timeout, later_.get(), [this] {
        Create_Up_To(next_ + 1);
        if (All_Created()) later_->stop();
    });
    // From the first moment the event loop has nothing else to do: the main window is shown.
    auto* dispatcher = QAbstractEventDispatcher::instance();
    // Without an event dispatcher there is no idle signal to wait for, so the timer starts at
    // once.
    if (!dispatcher) {
        later_->start();
        return;
    }
    // The connection is kept in a shared pointer so the lambda can disconnect itself after its
    // first call. If Window has already made everything by then, the timer never starts.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, later_.get(), [this, once] {
        QObject::disconnect(*once);
        if (!All_Created()) later_->start();
    });
}

void WindowSet::Change_Language()
{
    main_.Set_Lang();
    for (const QString& instance : Relabel_Order())
        if (auto* lang = dynamic_cast<LangWindow*>(Made(instance))) lang->Set_Lang();
}

QWidget* WindowSet::Made(const QString& instance) const
{
    for (const auto& [name, w] : windows_)
        if (name == instance) return w.get();
    return nullptr;
}

QWidget* WindowSet::Window(const QString& instance)
{
    if (QWidget* w = Made(instance)) return w;
    const std::vector<QString>& order = Creation_Order();
    const auto at = std::find(order.begin(), order.end(), instance);
    // A name not in the order, or one already passed (made, or skipped for lack of a factory),
    // gives nullptr without a retry. Otherwise every window up to and including it is made: asking
    // for FParGen (index 5) with next_ at 2 makes indices 2 to 5.
    if (at == order.end() || size_t(at - order.begin()) < next_) return nullptr;
    Create_Up_To(size_t(at - order.begin()) + 1);
    return Made(instance);
}
