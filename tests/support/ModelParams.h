#pragma once
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// A test over every model of the family runs as one test per model, each its own ctest entry
// (Models/Suite.Test/Q417), so that the models run side by side and none holds up the suite:
//
//   INSTANTIATE_TEST_SUITE_P(Models, ModelSteps, ::testing::ValuesIn(Model_Params(Model_Table(), &ModelConstants::Model)),
//                            Model_Param_Name);
template <class Row>
std::vector<std::string> Model_Params(const std::vector<Row>& rows, QString Row::*model)
{
    std::vector<std::string> out;
    for (const Row& row : rows) out.push_back((row.*model).toStdString());
    return out;
}

inline std::string Model_Param_Name(const ::testing::TestParamInfo<std::string>& info)
{
    return info.param;
}
