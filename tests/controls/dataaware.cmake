add_library(qv_dataaware_fixtures STATIC ControlWindow.h ControlWindow.cpp ReadOnlyTable.h
                                         ReadOnlyTable.cpp)
target_link_libraries(qv_dataaware_fixtures PUBLIC qv_data_fixture Qt6::Widgets Qt6::Test)

quorvel_add_test(test_bitbtn SOURCES TestBitBtn.cpp LIBS qv_controls)
quorvel_add_test(test_dbedit SOURCES TestDBEdit.cpp LIBS qv_controls qv_dataaware_fixtures)
quorvel_add_test(test_dbgrid SOURCES TestDBGrid.cpp LIBS qv_controls qv_dataaware_fixtures)
quorvel_add_test(test_dbradiogroup SOURCES TestDBRadioGroup.cpp LIBS qv_controls qv_dataaware_fixtures)
