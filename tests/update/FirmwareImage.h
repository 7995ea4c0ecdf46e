#pragma once
#include "common/ModelConstants.h"
#include "image/SaveBincc.h"
#include "support/TestContext.h"
#include "update/UpdateJob.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Puts a firmware image of the model in the program's MASTER folder, as an installation has it;
// the updater stand-in does not look into it.
inline void Put_Firmware_Image(TestContext& t, const QByteArray& bytes = QByteArray("firmware image"))
{
    QFile f(Firmware_Image_Path(t.ctx.model.Updater, t.ctx.state.Master_Dir));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << f.fileName().toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Puts both configuration images in the open project's bin/, as the update step builds them
// before the update dialog opens; the updater stand-in does not look into them.
inline void Put_Configuration_Images(TestContext& t, const QByteArray& bytes = QByteArray("configuration image"))
{
    ASSERT_TRUE(QDir().mkpath(QDir(t.ctx.state.Project_Path).filePath(QStringLiteral("bin"))));
    for (const QString& path : {Bank1_Path(t.ctx.state.Project_Path), Bank2_Path(t.ctx.state.Project_Path)}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << f.fileName().toStdString();
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
}
