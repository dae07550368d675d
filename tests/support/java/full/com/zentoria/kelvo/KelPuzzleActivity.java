// The bridges puzzle activity's static method that the core calls.
package com.zentoria.kelvo;

import com.zentoria.generic.GenPuzzleActivity;
import com.zentoria.testhost.TestHost;

public class KelPuzzleActivity extends GenPuzzleActivity {
    public static void onNativeAlertNotAllIslandsConnected() {
        TestHost.answer("KelPuzzleActivity.onNativeAlertNotAllIslandsConnected", null);
    }
}
