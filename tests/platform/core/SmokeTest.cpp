/*
 * Passes once the core headers compile and the test runs.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

TEST(Smoke, Builds) { SUCCEED(); }
