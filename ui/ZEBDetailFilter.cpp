#include "ui/ZEBDetailFilter.h"

ZEBDetailFilter::~ZEBDetailFilter() = default;
