#include "host/run_options.h"
