// SPDX-License-Identifier: MIT
#include "core/search.h"

#include <gtest/gtest.h>

TEST(WordSearch, Builds) { EXPECT_FALSE(okved::IsSearchQuery("")); }
