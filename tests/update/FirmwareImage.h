#pragma once
#include "common/ModelConstants.h"
#include "support/TestContext.h"
#include "update/UpdateJob.h"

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
