/*
 * Names the states of a table, from closed to inserting.
 */
#pragma once

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
