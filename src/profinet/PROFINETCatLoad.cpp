#include "profinet/PROFINETCatLoad.h"

#include "profinet/PROFINET_GSDML_Decode.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

QStringList Catalog_Files(const QString& catalogDir, QStringList* readOnly)
{
    QStringList out;
    const QDir dir(catalogDir);
    if (catalogDir.isEmpty() || !dir.exists()) return out;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (!Is_Catalog_File_Name(name)) continue;
        // Only plain files that may be written: folders, links and read-only files stay out.
        if (entry.isSymLink() || !entry.isFile()) continue;
        if (!(entry.permissions() & QFileDevice::WriteOwner)) {
            if (readOnly) *readOnly << name;
            continue;
        }
        out << name;
    }
    return out;
}

int Default_Catalog_Workers() { return std::clamp(QThread::idealThreadCount(), 1, 4); }

bool TDecode_Budget::Take(qint64 bytes, const std::atomic<bool>* stop)
{
    std::unique_lock lock(m_);
    // Woken by every Give; the short wait only lets a stop be seen while nobody gives.
    while (holders_ > 0 && left_ < bytes) {
        if (stop && stop->load(std::memory_order_relaxed)) return false;
        cv_.wait_for(lock, std::chrono::milliseconds(50));
    }
    left_ -= bytes;
    ++holders_;
    return true;
}

void TDecode_Budget::Give(qint64 bytes)
{
    {
        const std::lock_guard lock(m_);
        left_ += bytes;
        --holders_;
    }
    cv_.notify_all();
}

TPROFINET_Catalog Load_Catalog(const QString& catalogDir, int workers, const std::atomic<bool>* stop,
                               TCatalog_Load_Stats* stats, qint64 bytesAtOnce)
{
    QStringList readOnly;
    const QStringList files = Catalog_Files(catalogDir, &readOnly);
    const size_t n = size_t(files.size());
    std::vector<std::shared_ptr<TGSDML>> decoded(n);
    std::vector<QString> reasons(n);  // why a file did not decode
    std::vector<QString> faults(n);   // what a decoded file holds that is not well-formed XML

    if (workers <= 0) workers = Default_Catalog_Workers();
    workers = int(std::min<size_t>(size_t(workers), std::max<size_t>(n, 1)));

    // Each worker takes the next file; every result lands in its file's place, so the order of
    // filing below does not depend on which worker finished first.
    std::atomic<size_t> next{0};
    TDecode_Budget budget(bytesAtOnce);
    const QDir dir(catalogDir);
    auto work = [&] {
        for (;;) {
            if (stop && stop->load(std::memory_order_relaxed)) return;
            const size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= n) return;
            const QString& name = files[qsizetype(i)];
            const qint64 size = std::max<qint64>(QFileInfo(dir.filePath(name)).size(), 1);
            if (!budget.Take(size, stop)) return;
            try {
                auto gsdml = std::make_shared<TGSDML>();
                if (gsdml->Decode_GSDML(catalogDir, name, GSDMLParts::Catalog)) {
                    faults[i] = gsdml->Decode_Warning();
                    Keep_Catalog_Part(*gsdml);
                    decoded[i] = std::move(gsdml);
                } else {
                    reasons[i] = gsdml->Decode_Reason();
                }
            } catch (...) {
                // One file that cannot be decoded (even for want of memory) leaves the others.
                reasons[i] = QStringLiteral("out of memory");
            }
            budget.Give(size);
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(size_t(workers - 1));
    for (int w = 1; w < workers; ++w) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();

    TPROFINET_Catalog catalog;
    TCatalog_Load_Stats s;
    s.listed = int(n);
    s.workers = workers;
    s.readOnlyFiles = readOnly;
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TGSDML>& gsdml = decoded[i];
        if (!gsdml) {
            ++s.failed;
            s.failedFiles << files[qsizetype(i)];
            s.failedReasons << reasons[i];
            continue;
        }
        if (catalog.Insert_in_Catalog(std::move(gsdml))) {
            ++s.filed;
            if (!faults[i].isEmpty()) {
                s.faultyFiles << files[qsizetype(i)];
                s.faultyReasons << faults[i];
            }
        } else {
            ++s.duplicates;
        }
    }
    if (stop && stop->load()) s.failed = int(n) - s.filed - s.duplicates;
    if (stats) *stats = s;
    return catalog;
}

TPROFINETCatLoad::TPROFINETCatLoad(const QString& catalogDir, TPROFINET_Catalog& catalog, QObject* parent)
    : QThread(parent), dir_(catalogDir), catalog_(catalog)
{
}

TPROFINETCatLoad::~TPROFINETCatLoad() { Interrupt_And_Join(); }

void TPROFINETCatLoad::Interrupt_And_Join()
{
    stop_.store(true);
    wait();
}

void TPROFINETCatLoad::run()
{
    // The signals are emitted on the user-interface thread, whatever their receivers.
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT Show_Loading_Catalog(); }, Qt::QueuedConnection);
    auto loaded = std::make_shared<TPROFINET_Catalog>();
    TCatalog_Load_Stats stats;
    try {
        *loaded = Load_Catalog(dir_, workers_, &stop_, &stats);
    } catch (...) {
        // Whatever happened, the indicator must go away: hand over what there is (nothing).
        *loaded = TPROFINET_Catalog();
    }
    if (stop_.load()) return;  // the program is closing: nobody waits for the catalog
    QMetaObject::invokeMethod(
        this, [this, loaded, stats] { Hand_Over(loaded, stats); }, Qt::QueuedConnection);
}

void TPROFINETCatLoad::Hand_Over(std::shared_ptr<TPROFINET_Catalog> loaded, const TCatalog_Load_Stats& stats)
{
    catalog_.Merge_From(std::move(*loaded));
    catalog_.Left_Out_Read_Only = stats.readOnlyFiles;
    catalog_.Left_Out_Undecodable = stats.failedFiles;
    catalog_.Left_Out_Reasons = stats.failedReasons;
    catalog_.Read_Past_Faults = stats.faultyFiles;
    catalog_.Read_Past_Reasons = stats.faultyReasons;
    stats_ = stats;
    loaded_ = true;
    Q_EMIT Hide_Loading_Catalog();
}
