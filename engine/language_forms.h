#pragma once

class TForm;
class TLanguage;

// Shows the form with the token number of every tagged component in place of its text, in blue,
// until the user confirms the information box; then the form gets its texts back.
void ShowTokenIds(TLanguage& language, TForm& form);
