#pragma once
#include "common/OwnFiles.h"  // Is_Catalog_File_Name
#include "profinet/PROFINET_Catalog.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// Loading the catalog folder in the background.
//
// The loader thread lists the folder, decodes the descriptions on every core that helps, files
// them into a catalog of its own in the folder's listing order (exactly as one thread decoding
// them one after another would) and hands that catalog to the user-interface thread through a
// queued call, which files it into the process's catalog and then emits Hide_Loading_Catalog.
// It touches no widget and no shared state while it runs; the thread ends once it has handed
// the catalog over. Destroying the loader (closing the program) while it loads interrupts it
// between files and joins it; nothing is handed over then.
//
// Wiring in the main window:
//   auto* loader = new TPROFINETCatLoad(ctx.state.Catalog_Dir, *ctx.Device_Catalog, this);
//   connect(loader, &TPROFINETCatLoad::Show_Loading_Catalog, ...start the animation, show...);
//   connect(loader, &TPROFINETCatLoad::Hide_Loading_Catalog, ...hide the picture and label...);
//   loader->start();   // when the window is first shown
// The loader must be destroyed before the catalog it fills (a child of the main window, which
// owns the catalog longer, does this).

// The files of the catalog folder that are loaded, in listing order: names "GSDML*.xml" in any
// letter case; only plain files that are not read-only (directories, links and read-only files
// are skipped). An absent folder lists nothing. The plain files of such names that are skipped
// because they are read-only go to *readOnly.
QStringList Catalog_Files(const QString& catalogDir, QStringList* readOnly = nullptr);


struct TCatalog_Load_Stats {
    int listed = 0;   // files taken from the listing
    int filed = 0;    // descriptions filed into the catalog
    int failed = 0;   // files that did not decode
    int duplicates = 0;  // decoded, but already filed under the same levels and file name
    int workers = 0;  // threads that decoded
    QStringList readOnlyFiles;  // description files left out because they are read-only
    QStringList failedFiles;    // listed files that did not decode
    QStringList failedReasons;  // why each of them did not decode, same positions
    QStringList faultyFiles;    // filed files that are not well-formed XML (TGSDML::Decode_Warning)
    QStringList faultyReasons;  // the fault of each, same positions
};

// The threads that decode when the caller leaves it open: one per core, but no more than four.
// Measured at program start (a fresh process, 200 descriptions): four threads load faster than
// eight, since every thread first pays for its own heap and the memory it touches the first time.
int Default_Catalog_Workers();

// The description bytes that the loader decodes at once, summed over its threads: a decode needs
// several times its file's size while it runs, so a folder of large files could otherwise take
// all memory. One file is always let through, however large (files are at most kMaxGSDMLFileSize).
inline constexpr qint64 kCatalog_Bytes_At_Once = 64 * 1024 * 1024;

// Hands out a budget of bytes to the decoding threads: Take waits until the bytes fit (or nobody
// holds any), Give returns them. Take gives up (false) once *stop is true.
class TDecode_Budget {
public:
    explicit TDecode_Budget(qint64 bytes) : left_(bytes) {}
    bool Take(qint64 bytes, const std::atomic<bool>* stop);
    void Give(qint64 bytes);

private:
    std::mutex m_;
    std::condition_variable cv_;
    qint64 left_;
    int holders_ = 0;
};

// `Load_Catalog`: decodes the listed files with up to `workers` threads (0: the default above)
// and files them in listing order into a new catalog. A file that does not decode is skipped.
// When *stop becomes true the remaining files are not decoded and the result is incomplete.
TPROFINET_Catalog Load_Catalog(const QString& catalogDir, int workers = 0, const std::atomic<bool>* stop = nullptr,
                               TCatalog_Load_Stats* stats = nullptr, qint64 bytesAtOnce = kCatalog_Bytes_At_Once);

class TPROFINETCatLoad : public QThread {
    Q_OBJECT
public:
    TPROFINETCatLoad(const QString& catalogDir, TPROFINET_Catalog& catalog, QObject* parent = nullptr);
    ~TPROFINETCatLoad() override;

    // Interrupts a running load (between files) and waits for the thread to end.
    void Interrupt_And_Join();

    // Set on the user-interface thread once the catalog has been handed over.
    bool Catalog_Loaded() const { return loaded_; }
    const TCatalog_Load_Stats& Stats() const { return stats_; }  // valid once Catalog_Loaded()

    // Threads that decode (0: Default_Catalog_Workers()); set before start().
    void Set_Workers(int workers) { workers_ = workers; }

Q_SIGNALS:
    // Both are delivered on the user-interface thread. Hide_Loading_Catalog comes after the
    // catalog has been filed, also when no file could be loaded.
    void Show_Loading_Catalog();
    void Hide_Loading_Catalog();

protected:
    // `Execute`
    void run() override;

private:
    void Hand_Over(std::shared_ptr<TPROFINET_Catalog> loaded, const TCatalog_Load_Stats& stats);

    const QString dir_;
    TPROFINET_Catalog& catalog_;
    std::atomic<bool> stop_{false};
    int workers_ = 0;
    bool loaded_ = false;
    TCatalog_Load_Stats stats_;
};
