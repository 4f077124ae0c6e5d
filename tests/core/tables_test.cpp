#include <gtest/gtest.h>
#include "core/tables.hpp"
TEST(Tables, Build) { EXPECT_EQ(amplora::core::Tables().simpleRepeatList.size(), 315u); }
