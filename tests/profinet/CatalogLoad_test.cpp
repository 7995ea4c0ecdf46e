/*
 * Tests the catalog loader on temporary folders. It checks which folder entries are listed and
 * then decoded into a main family, vendor and product family tree, and that the tree comes out the
 * same with one worker, many workers or a tight byte budget. It checks that each entry keeps only
 * the catalog's part of its description, that the budget blocks and releases threads, and that the
 * loading thread hands the catalog over and signals on the main thread. The fixture folder mixes
 * good, malformed, read-only and ignored files, and Wait_For_Hide runs the event loop until the
 * loader reports it is done.
 */
#include "profinet/PROFINETCatLoad.h"

#include "CatalogTestUtil.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A catalog folder with good descriptions, files that do not decode and files that the
// listing leaves out.
struct Catalog_Folder {
    // Each instance writes a new QTemporaryDir, and the folder is removed with the object. Of the
    // fifteen entries made here, eight reach the listing and six of those decode.
    Catalog_Folder()
    {
        EXPECT_TRUE(dir.isValid());
        const QString d = dir.path();
        Write_File(d + "/GSDML-A.xml", Catalog_Description("IO", "V1", "P1"));
        Write_File(d + "/GSDML-B.xml", Catalog_Description("IO", "V1", "P1"));
        Write_File(d + "/GSDML-bad.xml", "<ISO15745Profile><ProfileHeader>");           // not well-formed
        Write_File(d + "/GSDML-C.xml", Catalog_Description("IO", "V2", "P1"));
        Write_File(d + "/GSDML-D.xml", Catalog_Description("Drives", "V1", "P9"));
        Write_File(d + "/gsdml-e.xml", Catalog_Description("IO", "V1", "P2"));          // lower-case name
        Write_File(d + "/GSDML-F.XML", Catalog_Description("IO", "V1", "P1"));          // upper-case extension
        Write_File(d + "/GSDML-nodap.xml", "<ISO15745Profile><ProfileHeader/></ISO15745Profile>");  // no body
        Write_File(d + "/GSDML-ro.xml", Catalog_Description("RO", "V", "P"));
        // Readable by everyone but writable by no one; the listing skips it and the load reports
        // it by name in readOnlyFiles.
        QFile::setPermissions(d + "/GSDML-ro.xml", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        Write_File(d + "/Other-GSDML-X.xml", Catalog_Description("Other", "V", "P"));   // name does not start so
        Write_File(d + "/GSDML-G.txt", Catalog_Description("Text", "V", "P"));
        QDir(d).mkdir("GSDML-dir.xml");
        // A symbolic link to GSDML-A.xml; the listing leaves it out even though its name and
        // extension fit.
        QFile::link(d + "/GSDML-A.xml", d + "/GSDML-link.xml");
        Write_File(d + "/.GSDML-hidden.xml", Catalog_Description("Hidden", "V", "P"));
    }
    QString Path() const { return dir.path(); }
    QTemporaryDir dir;
};

// The tree expected from Catalog_Folder. A, B and F share IO/V1/P1 in listing order, and IO comes
// before Drives because A is filed first. GSDML-bad.xml and GSDML-nodap.xml fail to decode, so
// only six of the eight listed files appear.
const char kExpectedTree[] =
    "IO/V1/P1: GSDML-A.xml GSDML-B.xml GSDML-F.XML\n"
    "IO/V1/P2: gsdml-e.xml\n"
    "IO/V2/P1: GSDML-C.xml\n"
    "Drives/V1/P9: GSDML-D.xml\n";

// Runs the event loop until the loader hides its indicator (or a generous deadline passes).
bool Wait_For_Hide(TPROFINETCatLoad& loader)
{
    // Without this check, a loader that had already finished would never emit the hide signal
    // again, and the loop would sit out the whole deadline.
    if (loader.Catalog_Loaded()) return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&loader, &TPROFINETCatLoad::Hide_Loading_Catalog, &loop, &QEventLoop::quit);
    // The result depends on Catalog_Loaded, not on which signal ended the loop, so a timeout shows
    // up as false.
    deadline.start(60000);
    loop.exec();
    return loader.Catalog_Loaded();
}

}  // namespace

TEST(CatalogLoad, ListingTakesOnlyLoadableDescriptionFiles)
{
    Catalog_Folder folder;
    EXPECT_EQ(Catalog_Files(folder.Path()),
              QStringList({"GSDML-A.xml", "GSDML-B.xml", "GSDML-bad.xml", "GSDML-C.xml", "GSDML-D.xml", "gsdml-e.xml",
                           "GSDML-F.XML", "GSDML-nodap.xml"}));
    // Both a missing subfolder and an empty path give an empty listing rather than an error.
    EXPECT_TRUE(Catalog_Files(folder.Path() + "/none").isEmpty());
    EXPECT_TRUE(Catalog_Files(QString()).isEmpty());
}

TEST(CatalogLoad, GoodBadAndIgnoredFiles)
{
    Catalog_Folder folder;
    TCatalog_Load_Stats stats;
    const TPROFINET_Catalog catalog = Load_Catalog(folder.Path(), 1, nullptr, &stats);
    EXPECT_EQ(Dump_Catalog(catalog), kExpectedTree);
    // The counts add up: 6 filed plus 2 failed equals the 8 listed, and the read-only file is not
    // counted as listed.
    EXPECT_EQ(stats.listed, 8);
    EXPECT_EQ(stats.filed, 6);
    EXPECT_EQ(stats.failed, 2);
    EXPECT_EQ(stats.duplicates, 0);
    // What the tree will lack, by name, so that the user can be told.
    EXPECT_EQ(stats.readOnlyFiles, QStringList({"GSDML-ro.xml"}));
    EXPECT_EQ(stats.failedFiles, QStringList({"GSDML-bad.xml", "GSDML-nodap.xml"}));
    // And why, without the file's name or folder (the message names the file itself).
    ASSERT_EQ(stats.failedReasons.size(), 2);
    EXPECT_TRUE(stats.failedReasons[0].startsWith("not well-formed XML: ")) << stats.failedReasons[0].toStdString();
    // The broken text "<ISO15745Profile><ProfileHeader>" is 17 + 15 = 32 characters long, so the
    // position reported is the end of the input.
    EXPECT_TRUE(stats.failedReasons[0].endsWith("(line 1, column 32)")) << stats.failedReasons[0].toStdString();
    EXPECT_TRUE(stats.failedReasons[1].contains("ProfileBody")) << stats.failedReasons[1].toStdString();
    for (const QString& reason : stats.failedReasons) EXPECT_FALSE(reason.contains("GSDML-")) << reason.toStdString();
}

TEST(CatalogLoad, ParallelDecodingFilesInListingOrder)
{
    QTemporaryDir dir;
    // Files of very different sizes, so that workers finish out of order.
    for (int i = 0; i < 24; ++i) {
        QByteArray bytes = Catalog_Description(QStringLiteral("M%1").arg(i % 3), QStringLiteral("V%1").arg(i % 5),
                                               QStringLiteral("P%1").arg(i % 2));
        // Files 0, 7, 14 and 21 get 100000 spaces ahead of the body, so these four take much
        // longer to decode than the others.
        if (i % 7 == 0) bytes.insert(bytes.indexOf("<ProfileBody>"), QByteArray(100000, ' '));
        // Names are zero-padded to three digits (GSDML-000.xml to GSDML-023.xml), so name order
        // matches the order of i.
        Write_File(dir.filePath(QStringLiteral("GSDML-%1.xml").arg(i, 3, 10, QLatin1Char('0'))), bytes);
    }
    const TPROFINET_Catalog one = Load_Catalog(dir.path(), 1);
    TCatalog_Load_Stats stats;
    const TPROFINET_Catalog many = Load_Catalog(dir.path(), 8, nullptr, &stats);
    EXPECT_EQ(Dump_Catalog(many), Dump_Catalog(one));
    EXPECT_EQ(stats.workers, 8);
    EXPECT_EQ(stats.filed, 24);

    // A budget smaller than any file: one file at a time, every file still loaded, in order.
    TCatalog_Load_Stats narrow;
    // The fifth argument is a budget of 1 byte. Every file exceeds it, so each Take succeeds only
    // while nothing else is held.
    const TPROFINET_Catalog oneAtOnce = Load_Catalog(dir.path(), 4, nullptr, &narrow, 1);
    EXPECT_EQ(Dump_Catalog(oneAtOnce), Dump_Catalog(one));
    EXPECT_EQ(narrow.filed, 24);
}

TEST(CatalogLoad, EntriesKeepTheCatalogsPartOfTheDescription)
{
    QTemporaryDir dir;
    QByteArray bytes = Catalog_Description("IO", "V1", "P1", "Station");
    // Adds a module list and a value list that a full decode keeps but a catalog entry must drop.
    bytes.replace("</DeviceAccessPointList>",
                  "</DeviceAccessPointList><ModuleList><ModuleItem ID=\"M1\" ModuleIdentNumber=\"1\">"
                  "<ModuleInfo><Name TextId=\"T_M\"/><InfoText TextId=\"T_M\"/></ModuleInfo></ModuleItem></ModuleList>"
                  "<ValueList><ValueItem ID=\"V\"/></ValueList>");
    // Adds a second language whose text must not survive in the catalog entry.
    bytes.replace("</PrimaryLanguage>", "<Text TextId=\"T_M\" Value=\"Module\"/></PrimaryLanguage>"
                                        "<Language xml:lang=\"de\"><Text TextId=\"T_D\" Value=\"Station DE\"/></Language>");
    Write_File(dir.filePath("GSDML-A.xml"), bytes);
    TGSDML full;
    // The full decode is the baseline: it shows the module list is really in the file before the
    // catalog entry is checked for its absence.
    ASSERT_TRUE(full.Decode_GSDML(dir.path(), "GSDML-A.xml")) << full.Decode_Message().toStdString();
    ASSERT_TRUE(full.ProfileBody.ApplicationProcess.ModuleList);

    const TPROFINET_Catalog catalog = Load_Catalog(dir.path(), 1);
    ASSERT_EQ(catalog.Entry_Count(), 1);
    const TGSDML& entry = *catalog.MainFamily_list[0]->Vendor_List[0]->ProductFamily_List[0]->GSDML_List[0]->GSDML;
    const TApplicationProcess& process = entry.ProfileBody.ApplicationProcess;
    EXPECT_EQ(entry.FGSDML_FileName, "GSDML-A.xml");
    EXPECT_EQ(entry.FGSDML_Path, dir.path());
    EXPECT_EQ(entry.ProfileBody.DeviceIdentity.FVendorName, "V1");
    ASSERT_TRUE(process.DeviceAccessPointList);
    const TDeviceAccessPointItem* dap = entry.Find_DeviceAccessPoint("T_D", "", "");
    ASSERT_TRUE(dap);
    EXPECT_EQ(dap->FID, "D");
    // The entry still resolves texts from the primary language: "Station", not the German "Station
    // DE".
    EXPECT_EQ(entry.Text("T_D"), "Station");
    EXPECT_EQ(entry.Text("T_M"), "Module");
    EXPECT_FALSE(process.ModuleList);
    EXPECT_FALSE(process.ValueList);
    ASSERT_TRUE(process.ExternalTextList);
    // The text list is kept for name lookups, but the other languages are emptied.
    EXPECT_TRUE(process.ExternalTextList->LanguageList.empty());
}

TEST(CatalogLoad, DecodeBudgetHoldsBackWhatDoesNotFitAndAlwaysLetsOneThrough)
{
    // A budget of 100 units. Take blocks while the amount already held plus the new request would
    // exceed it, unless nothing is held at all.
    TDecode_Budget budget(100);
    ASSERT_TRUE(budget.Take(60, nullptr));
    std::atomic<bool> second{false};
    std::thread waiter([&] {
        // This Take asks for 60 while 60 is held, which makes 120, so it blocks until the Give
        // below.
        if (budget.Take(60, nullptr)) second = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(second.load());  // 60 + 60 exceed the budget
    budget.Give(60);
    waiter.join();
    EXPECT_TRUE(second.load());
    budget.Give(60);

    // Larger than the whole budget: passes when nobody holds anything.
    ASSERT_TRUE(budget.Take(1000, nullptr));
    // A waiting thread gives up when the load is stopped.
    std::atomic<bool> stop{false};
    std::atomic<int> result{-1};
    // With 1000 still held, Take(10) blocks; setting stop makes it return false instead of taking.
    std::thread stopped([&] { result = budget.Take(10, &stop) ? 1 : 0; });
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    stop = true;
    stopped.join();
    EXPECT_EQ(result.load(), 0);
    budget.Give(1000);
}

TEST(CatalogLoad, ThreadHandsTheCatalogOverAndHidesTheIndicator)
{
    Catalog_Folder folder;
    TPROFINET_Catalog catalog;
    // The loader fills the catalog passed by reference, so the catalog must outlive the loader.
    TPROFINETCatLoad loader(folder.Path(), catalog);
    std::vector<std::string> events;
    QObject::connect(&loader, &TPROFINETCatLoad::Show_Loading_Catalog, [&] {
        // The signals are emitted from the worker thread but delivered on the main thread; the
        // check fails if a slot runs on the worker.
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        events.push_back("show");
    });
    QObject::connect(&loader, &TPROFINETCatLoad::Hide_Loading_Catalog, [&] {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        // The count read inside the hide slot is 6, which shows the catalog was filled before the
        // hide signal arrived.
        events.push_back("hide:" + std::to_string(catalog.Entry_Count()));
    });
    loader.start();
    ASSERT_TRUE(Wait_For_Hide(loader));
    EXPECT_EQ(events, (std::vector<std::string>{"show", "hide:6"}));
    EXPECT_EQ(Dump_Catalog(catalog), kExpectedTree);
    EXPECT_EQ(loader.Stats().failed, 2);
    EXPECT_EQ(catalog.Left_Out_Read_Only, QStringList({"GSDML-ro.xml"}));
    EXPECT_EQ(catalog.Left_Out_Undecodable, QStringList({"GSDML-bad.xml", "GSDML-nodap.xml"}));
    EXPECT_EQ(catalog.Left_Out_Reasons, loader.Stats().failedReasons);
    // The thread ends once the catalog is handed over.
    EXPECT_TRUE(loader.wait(10000));
}

TEST(CatalogLoad, IndicatorHidesWhenNothingLoads)
{
    QTemporaryDir dir;
    Write_File(dir.filePath("GSDML-1.xml"), "not xml at all");
    Write_File(dir.filePath("GSDML-2.xml"), "<ISO15745Profile/>");
    // Covers both a folder where nothing decodes and a folder that does not exist. Each must hide
    // the indicator exactly once and leave the catalog empty.
    for (const QString& path : {dir.path(), dir.filePath("missing-folder")}) {
        SCOPED_TRACE(path.toStdString());
        TPROFINET_Catalog catalog;
        TPROFINETCatLoad loader(path, catalog);
        int hides = 0;
        QObject::connect(&loader, &TPROFINETCatLoad::Hide_Loading_Catalog, [&] { ++hides; });
        loader.start();
        ASSERT_TRUE(Wait_For_Hide(loader));
        EXPECT_EQ(hides, 1);
        EXPECT_TRUE(catalog.Empty());
    }
}

TEST(CatalogLoad, ClosingDuringLoadingInterruptsAndJoins)
{
    QTemporaryDir dir;
    QByteArray big = Catalog_Description("IO", "V", "P");
    // 200000 extra bytes per file across 100 files keeps the load running well past the 20 ms
    // sleep.
    big.insert(big.indexOf("<ProfileBody>"), QByteArray(200000, ' '));
    for (int i = 0; i < 100; ++i) Write_File(dir.filePath(QStringLiteral("GSDML-%1.xml").arg(i)), big);

    TPROFINET_Catalog catalog;
    int hides = 0;
    {
        TPROFINETCatLoad loader(dir.path(), catalog);
        QObject::connect(&loader, &TPROFINETCatLoad::Hide_Loading_Catalog, [&] { ++hides; });
        loader.start();
        QThread::msleep(20);
    }  // destroyed while loading: interrupted and joined here
    // processEvents delivers any queued signals. Zero hides and an empty catalog then show that an
    // interrupted load never hands over.
    QCoreApplication::processEvents();
    EXPECT_EQ(hides, 0);
    EXPECT_TRUE(catalog.Empty());

    // Interrupting before the thread starts, or after it ended, is harmless.
    TPROFINETCatLoad idle(dir.path(), catalog);
    // This loader was never started, and Interrupt_And_Join must return without blocking.
    idle.Interrupt_And_Join();
}
