quorvel_add_test(test_bitbtn SOURCES TestBitBtn.cpp LIBS qv_controls)
