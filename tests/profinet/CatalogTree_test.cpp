#include "profinet/PROFINET_Catalog.h"

#include "CatalogTestUtil.h"

#include <QTemporaryDir>

namespace {

// Decodes a description given as bytes under a file name of its own.
std::shared_ptr<TGSDML> Decoded(QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    Write_File(dir.filePath(name), bytes);
    auto gsdml = std::make_shared<TGSDML>();
    EXPECT_TRUE(gsdml->Decode_GSDML(dir.path(), name)) << gsdml->Decode_Message().toStdString();
    return gsdml;
}

}  // namespace

TEST(CatalogTree, FilesInOrderOfFirstAppearance)
{
    QTemporaryDir dir;
    TPROFINET_Catalog catalog;
    const struct {
        const char* file;
        const char* main;
        const char* vendor;
        const char* product;
        bool taken;
    } steps[] = {
        {"GSDML-A.xml", "IO", "V1", "P1", true},
        {"GSDML-B.xml", "IO", "V1", "P1", true},       // a second file of one product family
        {"GSDML-C.xml", "IO", "V2", "P1", true},       // a new vendor after the first
        {"GSDML-D.xml", "Drives", "V1", "P9", true},   // a new main family at the end
        {"GSDML-E.xml", "IO", "V1", "P2", true},       // a new product family of the first vendor
        {"GSDML-A.xml", "IO", "V1", "P1", false},      // the same file name in the same place
        {"GSDML-A.xml", "IO", "V1", "p1", true},       // comparisons are exact: another family
        {"GSDML-A.xml", "Drives", "V1", "P1", true},   // the same name under other levels
        {"GSDML-F.xml", "", "", "", true},             // missing levels file under empty texts
    };
    for (const auto& s : steps) {
        const auto gsdml = Decoded(dir, s.file, Catalog_Description(s.main, s.vendor, s.product));
        EXPECT_EQ(catalog.Present_in_Catalog(*gsdml), !s.taken) << s.file;
        EXPECT_EQ(catalog.Insert_in_Catalog(gsdml), s.taken) << s.file;
        EXPECT_TRUE(catalog.Present_in_Catalog(*gsdml));
    }
    EXPECT_EQ(Dump_Catalog(catalog),
              "IO/V1/P1: GSDML-A.xml GSDML-B.xml\n"
              "IO/V1/P2: GSDML-E.xml\n"
              "IO/V1/p1: GSDML-A.xml\n"
              "IO/V2/P1: GSDML-C.xml\n"
              "Drives/V1/P9: GSDML-D.xml\n"
              "Drives/V1/P1: GSDML-A.xml\n"
              "//: GSDML-F.xml\n");
    EXPECT_EQ(catalog.Entry_Count(), 8);

    // The searches find the first of each level and nothing else.
    TCat_MainFamily* io = catalog.SearchMainFamily("IO");
    ASSERT_TRUE(io);
    EXPECT_FALSE(catalog.SearchMainFamily("io"));
    ASSERT_TRUE(io->SearchVendor("V2"));
    EXPECT_FALSE(io->SearchVendor("V3"));
    TCat_ProductFamily* p1 = io->SearchVendor("V1")->SearchProductFamily("P1");
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->SearchGSDML("GSDML-B.xml"), p1->GSDML_List[1].get());
    EXPECT_FALSE(p1->SearchGSDML("GSDML-b.xml"));

    // Levels found once stay where they are while the catalog grows.
    for (int i = 0; i < 50; ++i)
        catalog.Insert_in_Catalog(Decoded(dir, QStringLiteral("GSDML-N%1.xml").arg(i),
                                          Catalog_Description(QStringLiteral("M%1").arg(i), "V", "P")));
    EXPECT_EQ(catalog.SearchMainFamily("IO"), io);
    EXPECT_EQ(io->SearchVendor("V1")->SearchProductFamily("P1"), p1);
}

TEST(CatalogTree, MergeIntoEmptyAndIntoFilledCatalog)
{
    QTemporaryDir dir;
    TPROFINET_Catalog loaded;
    loaded.Insert_in_Catalog(Decoded(dir, "GSDML-A.xml", Catalog_Description("IO", "V1", "P1")));
    loaded.Insert_in_Catalog(Decoded(dir, "GSDML-B.xml", Catalog_Description("IO", "V1", "P1")));

    TPROFINET_Catalog filled;
    filled.Insert_in_Catalog(Decoded(dir, "GSDML-A.xml", Catalog_Description("IO", "V1", "P1")));
    filled.Insert_in_Catalog(Decoded(dir, "GSDML-Z.xml", Catalog_Description("Other", "V", "P")));
    TPROFINET_Catalog copy;
    copy.Insert_in_Catalog(Decoded(dir, "GSDML-A.xml", Catalog_Description("IO", "V1", "P1")));
    copy.Insert_in_Catalog(Decoded(dir, "GSDML-B.xml", Catalog_Description("IO", "V1", "P1")));

    EXPECT_EQ(filled.Merge_From(std::move(loaded)), 1);  // GSDML-A.xml is there already
    EXPECT_EQ(Dump_Catalog(filled), "IO/V1/P1: GSDML-A.xml GSDML-B.xml\nOther/V/P: GSDML-Z.xml\n");

    TPROFINET_Catalog empty;
    EXPECT_EQ(empty.Merge_From(std::move(copy)), 2);
    EXPECT_EQ(Dump_Catalog(empty), "IO/V1/P1: GSDML-A.xml GSDML-B.xml\n");
    EXPECT_TRUE(copy.Empty());
}
