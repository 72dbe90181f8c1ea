// The allocation tests' one replacement of operator new; the tests read its count.
#include "tests/support/CountingAllocator.h"
