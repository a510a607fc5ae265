; The installer of quelmar.exe: for the current user alone, with no administrator rights, into the user's own
; programs folder, with a Start-menu shortcut, an entry in the list of installed programs and an uninstaller.
; makensis gets APP_ID, VERSION, PROGRAM (the program file), ICON and OUTFILE from the build.

Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include FileFunc.nsh
!include LogicLib.nsh
!include MUI2.nsh
!include WinMessages.nsh

!define PRODUCT "Korbeq Simple Calculator"
!define PUBLISHER "Korbeq Software"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_KEY "Software\quelmar"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define ENDSESSION_CLOSEAPP 0x1
!define SMTO_ABORTIFHUNG 0x2
; Access to wait for a process, end it and read its program file's path.
!define PROCESS_ACCESS 0x101001

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\quelmar"
; Installing again goes where the last installation went, and so replaces it.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "(C) 2021 ${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} installer"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\quelmar.exe"
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString RemoveSettings ${LANG_ENGLISH} "Remove my settings and history"
LangString RemoveSettings ${LANG_RUSSIAN} "Удалить мои настройки и историю"

; Ends every running copy of $INSTDIR\quelmar.exe, so that its file can be replaced or removed. Its windows are
; told that the session ends for the sake of an installer, as the Restart Manager tells them, and the program
; closes as at log-off; a copy still running ten seconds later is ended outright. A window closed meanwhile
; cuts the walk through the windows short, so it is walked again until no window of the program is left.
!macro DEFINE_END_RUNNING_COPIES PREFIX
Function ${PREFIX}EndRunningCopies
  Push $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  StrCpy $R4 0
  ${Do}
    ; The handles of the copies go onto the stack above this mark.
    Push "-"
    StrCpy $R5 0
    StrCpy $R0 0
    ${Do}
      FindWindow $R0 "" "" 0 $R0
      ${If} $R0 == 0
        ${Break}
      ${EndIf}
      System::Call 'user32::GetWindowThreadProcessId(p R0, *i .R1)'
      System::Call 'kernel32::OpenProcess(i ${PROCESS_ACCESS}, i 0, i R1) p .R2'
      ${If} $R2 == 0
        ${Continue}
      ${EndIf}
      System::Call 'kernel32::QueryFullProcessImageNameW(p R2, i 0, w .R3, *i ${NSIS_MAX_STRLEN})'
      ${If} $R3 == "$INSTDIR\quelmar.exe"
        System::Call 'user32::SendMessageTimeoutW(p R0, i ${WM_QUERYENDSESSION}, p 0, p ${ENDSESSION_CLOSEAPP}, \
                      i ${SMTO_ABORTIFHUNG}, i 5000, *p .R3)'
        System::Call 'user32::SendMessageTimeoutW(p R0, i ${WM_ENDSESSION}, p 1, p ${ENDSESSION_CLOSEAPP}, \
                      i ${SMTO_ABORTIFHUNG}, i 5000, *p .R3)'
        Push $R2
        IntOp $R5 $R5 + 1
      ${Else}
        System::Call 'kernel32::CloseHandle(p R2)'
      ${EndIf}
    ${Loop}
    ${Do}
      Pop $R2
      ${If} $R2 == "-"
        ${Break}
      ${EndIf}
      System::Call 'kernel32::WaitForSingleObject(p R2, i 10000) i .R3'
      ${If} $R3 != 0
        System::Call 'kernel32::TerminateProcess(p R2, i 1)'
        System::Call 'kernel32::WaitForSingleObject(p R2, i 5000)'
      ${EndIf}
      System::Call 'kernel32::CloseHandle(p R2)'
    ${Loop}
    IntOp $R4 $R4 + 1
    ${If} $R4 == 3
      ${Break}
    ${EndIf}
  ${LoopUntil} $R5 == 0
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
FunctionEnd
!macroend
!insertmacro DEFINE_END_RUNNING_COPIES ""
!insertmacro DEFINE_END_RUNNING_COPIES "un."

Section "-Program"
  Call EndRunningCopies
  SetOutPath "$INSTDIR"
  File "/oname=quelmar.exe" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\quelmar.exe" "--show"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quelmar.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "https://quelmar.example.com/"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "un.${PRODUCT}"
  SectionIn RO
  Call un.EndRunningCopies
  ; The program's own log-on entry names its path; an entry of a copy elsewhere stays.
  ReadRegStr $0 HKCU "${RUN_KEY}" "QUELMAR"
  StrLen $1 '"$INSTDIR\quelmar.exe"'
  StrCpy $2 $0 $1
  ${If} $2 == '"$INSTDIR\quelmar.exe"'
    DeleteRegValue HKCU "${RUN_KEY}" "QUELMAR"
  ${EndIf}

  Delete "${SHORTCUT}"
  Delete "$INSTDIR\quelmar.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.$(RemoveSettings)"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  ; The history file, its journal and the lock of the two running copies.
  SetShellVarContext current
  RMDir /r "$APPDATA\quelmar"
SectionEnd
