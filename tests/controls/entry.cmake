# Entry controls: numeric fields, spinner, notebook, controller.
quorvel_add_test(controls_numeric_field SOURCES TestNumericField.cpp EntryForm.h LIBS qv_controls)
quorvel_add_test(controls_spinner SOURCES TestSpinner.cpp EntryForm.h LIBS qv_controls)
quorvel_add_test(controls_notebook SOURCES TestNotebook.cpp LIBS qv_controls)
quorvel_add_test(controls_db_numeric_field SOURCES TestDbNumericField.cpp EntryForm.h LIBS qv_controls qv_data_fixture)
