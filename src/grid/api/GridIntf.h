// Every interface, record, enumeration and event type of the grid control, and the interface factory.
#pragma once

#include "grid/api/AxisViewIntf.h"
#include "grid/api/CellDataIntf.h"
#include "grid/api/CellIntf.h"
#include "grid/api/EditorIntf.h"
#include "grid/api/GridDataIntf.h"
#include "grid/api/GridError.h"
#include "grid/api/GridEvents.h"
#include "grid/api/GridListenerIntf.h"
#include "grid/api/GridRangeIntf.h"
#include "grid/api/GridTypes.h"
#include "grid/api/GridViewIntf.h"
#include "grid/api/IntfFactory.h"
#include "grid/api/PrintIntf.h"
#include "grid/api/SeriesIntf.h"
